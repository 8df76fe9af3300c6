#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// A bullet a gun takes from its pool and tells to shoot.
class M_GenericBullet : public engine::Component {
 public:
  virtual void Shoot() {}
};

}  // namespace fpskit
