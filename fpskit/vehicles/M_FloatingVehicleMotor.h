#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// The motor of a floating vehicle (a boat); it has no behaviour yet.
class M_FloatingVehicleMotor : public engine::Component {
 public:
  glm::vec3 inputMoveDirection{0.0f};

  static engine::FieldTable Fields() {
    return engine::FieldTable().Add("inputMoveDirection", &M_FloatingVehicleMotor::inputMoveDirection);
  }
};

}  // namespace fpskit
