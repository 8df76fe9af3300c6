/*
 * Reverses a vehicle motor's torque at both ends of a straight lane, measured from the position
 * and forward direction that Start records.
 */
#include "fpskit/arena/CartShuttle.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "fpskit/vehicles/M_VehicleMotor.h"

namespace fpskit {

engine::FieldTable CartShuttle::Fields() {
  return engine::FieldTable().Add("range", &CartShuttle::range, 0.0, FLT_MAX);
}

void CartShuttle::Start() {
  start_ = transform().Position();
  forward_ = transform().Forward();
  motor_ = GetComponent<M_VehicleMotor>();
  if (!motor_)
    engine::Log::Warning(engine::Cat("CartShuttle on ", gameObject().Name(), " has no M_VehicleMotor to drive"));
}

void CartShuttle::FixedUpdate() {
  M_VehicleMotor* motor = motor_.Get();
  if (!motor) return;
  float& torque = motor->vehicleControls.motorTorque;
  const float along = glm::dot(transform().Position() - start_, forward_);
  // The torque's sign is tested along with the position, so a cart still rolling from 10.0 to 10.4
  // with a range of 10 is reversed once, not again in each step.
  if ((torque > 0.0f && along >= range) || (torque < 0.0f && along <= 0.0f)) torque = -torque;
}

}  // namespace fpskit
