#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class WheelCollider;
}

namespace fpskit {

// A wheeled vehicle's motor on its body: each physics step it drives the front wheels, and the
// back ones too with four-wheel drive, at the tuned torque, and rolls each wheel's model about its
// x axis as far as its wheel turned. Steering, braking and the movement input are not applied yet.
class M_VehicleMotor : public engine::Component {
 public:
  struct VehicleControls {
    enum class DriveAxle { FourWheel = 0, TwoWheel = 1 };

    float motorTorque = 1.0f;
    float brakeTorque = 1000.0f;
    glm::vec2 minMaxSteerAngle{-20.0f, 20.0f};  // degrees
    DriveAxle driveAxle = DriveAxle::TwoWheel;
    static engine::FieldTable Fields();
  };

  struct Wheel {
    engine::Ref<engine::WheelCollider> wheel;
    engine::Ref<engine::Transform> trans;  // the visible wheel model
    float rollDegrees = 0.0f;              // the model's turn so far, within one revolution
    static engine::FieldTable Fields();
  };

  glm::vec3 inputMoveDirection{0.0f};
  bool inputBrake = false;
  VehicleControls vehicleControls;
  std::vector<Wheel> frontWheels;
  std::vector<Wheel> backWheels;

  static engine::FieldTable Fields();

  float InputRotation() const { return inputRotation; }
  // Clamped to -1..1; a NaN leaves the value as it was.
  void SetInputRotation(float value);

  void FixedUpdate() override;

 private:
  void ApplyMotorTorque(const std::vector<Wheel>& wheels) const;
  static void RollModels(std::vector<Wheel>& wheels);

  float inputRotation = 0.0f;  // steering, -1..1
};

}  // namespace fpskit
