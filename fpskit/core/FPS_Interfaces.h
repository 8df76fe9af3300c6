#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// Marks a component as one of the kit's interfaces.
class FPS_Interfaces : public engine::Component {};

// Something that fires.
class I_Shoot {
 public:
  virtual ~I_Shoot() = default;
  virtual void Shoot() = 0;
};

}  // namespace fpskit
