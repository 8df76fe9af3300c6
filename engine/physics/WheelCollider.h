#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// A wheel of the live Rigidbody on a parent object: a ray down the body's up axis with a spring and
// a damper, and tyre friction. The wheel's rest point is its object's position; it rolls about the
// body's x axis and steers about its up axis. Positive torque drives toward the body's forward.
class WheelCollider : public Component {
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;  // metres of travel below the rest point
  float spring = 35000.0f;          // newtons per metre
  float damper = 4500.0f;           // newton-seconds per metre
  float mass = 20.0f;               // kilograms; unused while the tyre model has no wheel inertia
  float motorTorque = 0.0f;         // newton-metres
  float brakeTorque = 0.0f;         // newton-metres
  float steerAngle = 0.0f;          // degrees; positive turns toward the body's right

  static FieldTable Fields();

  // Revolutions per minute, positive when rolling forward; 0 until the body's first step.
  float rpm() const;
  bool isGrounded() const;
  // Where the wheel's centre is and how it is turned (steering and rolling) after the last step.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
