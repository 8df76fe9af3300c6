#pragma once
#include "fpskit/core/FPS_Root.h"

namespace fpskit {

// A placeholder without behaviour.
class FPS_Reflection : public FPS_Root {
 public:
  void OnClass() {}
};

}  // namespace fpskit
