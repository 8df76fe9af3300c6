/*
 * Drives the wheel colliders and turns the visible wheel models to match them. Each physics step
 * writes the tuned torque to the driven wheels, then rolls the models of both wheel lists from the
 * speed their colliders report. The field tables expose the tuning and the wheel lists by name;
 * rollDegrees is left out of them because it is running state that RollModels builds up.
 */
#include "fpskit/vehicles/M_VehicleMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

namespace fpskit {

engine::FieldTable M_VehicleMotor::VehicleControls::Fields() {
  using R = VehicleControls;
  return engine::FieldTable()
      .Add("motorTorque", &R::motorTorque)
      .Add("brakeTorque", &R::brakeTorque)
      .Add("minMaxSteerAngle", &R::minMaxSteerAngle)
      .AddEnum("driveAxle", &R::driveAxle, {{"FourWheel", DriveAxle::FourWheel}, {"TwoWheel", DriveAxle::TwoWheel}});
}

engine::FieldTable M_VehicleMotor::Wheel::Fields() {
  return engine::FieldTable().Add("wheel", &Wheel::wheel).Add("trans", &Wheel::trans);
}

engine::FieldTable M_VehicleMotor::Fields() {
  using C = M_VehicleMotor;
  return engine::FieldTable()
      .Add("inputMoveDirection", &C::inputMoveDirection)
      .Add("inputRotation", &C::inputRotation, -1.0, 1.0)
      .Add("inputBrake", &C::inputBrake)
      .Add("vehicleControls", &C::vehicleControls)
      .Add("frontWheels", &C::frontWheels)
      .Add("backWheels", &C::backWheels);
}

void M_VehicleMotor::SetInputRotation(float value) {
  // The NaN test has to come first: every comparison with a NaN is false, so clamp would pass it
  // straight through.
  if (!std::isnan(value)) inputRotation = std::clamp(value, -1.0f, 1.0f);
}

void M_VehicleMotor::FixedUpdate() {
  ApplyMotorTorque(frontWheels);
  if (vehicleControls.driveAxle == VehicleControls::DriveAxle::FourWheel) ApplyMotorTorque(backWheels);
  RollModels(frontWheels);
  RollModels(backWheels);
}

// A wheel without its collider is skipped; one without its model is driven all the same.
void M_VehicleMotor::ApplyMotorTorque(const std::vector<Wheel>& wheels) const {
  for (const Wheel& w : wheels) {
    engine::WheelCollider* collider = w.wheel.Get();
    if (!collider) continue;
    collider->motorTorque = vehicleControls.motorTorque;
  }
}

// Driven or not, every wheel rolls, so every model turns: a revolution per minute is 6 degrees a second.
void M_VehicleMotor::RollModels(std::vector<Wheel>& wheels) {
  for (Wheel& w : wheels) {
    const engine::WheelCollider* collider = w.wheel.Get();
    engine::Transform* model = w.trans.Get();
    if (!collider || !model) continue;
    // At 60 rpm and a 0.02 s step the model turns 60 * 6 * 0.02 = 7.2 degrees, so 358 becomes
    // 365.2 and wraps to 5.2. Wrapping keeps the angle small, where a float still resolves small
    // steps; a negative rpm turns it backwards.
    w.rollDegrees = std::fmod(w.rollDegrees + collider->rpm() * 6.0f * engine::Time::Delta(), 360.0f);
    model->SetLocalEulerAngles({w.rollDegrees, 0.0f, 0.0f});
  }
}

}  // namespace fpskit
