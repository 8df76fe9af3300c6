/*
 * Steers the horizontal velocity towards the input and applies gravity to the vertical one.
 */
#include "player/CharacterMotorMoving.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "player/CharacterMotor.h"

namespace player {

void CharacterMotorMoving::ApplyMoving(const CharacterMotor& motor, glm::vec3& velocity, float dt) const {
  const glm::vec3 desired = motor.inputMoveDirection * kMoveSpeed;
  glm::vec3 change = desired - glm::vec3(velocity.x, 0.0f, velocity.z);
  const float limit = dt * GetMaxAcceleration(motor.IsGrounded());
  const float length = glm::length(change);
  // Shortens the change without turning it: a change of 6 with a limit of 2 is scaled by a third.
  if (length > limit) change *= limit / length;
  velocity += change;
}

void CharacterMotorMoving::ApplyGravity(const CharacterMotor& motor, glm::vec3& velocity, float dt) const {
  velocity.y = std::max(velocity.y - kGravity * dt, -kMaxFallSpeed);
  // Removes upward speed left by a push-out but keeps the downward part, which the collider needs
  // to find the ground again.
  if (motor.IsGrounded()) velocity.y = std::min(velocity.y, 0.0f);
}

}  // namespace player
