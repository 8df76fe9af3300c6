#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

class M_VehicleMotor;

// Keeps a cart shuttling along a lane: in each physics step it turns the torque of the vehicle motor
// on its object backward once the cart is `range` metres ahead of its start, along the forward it
// started with, and forward again once it is back behind the start.
class CartShuttle : public engine::Component {
 public:
  float range = 10.0f;  // metres

  static engine::FieldTable Fields();

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<M_VehicleMotor> motor_;
  glm::vec3 start_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
};

}  // namespace fpskit
