#pragma once
#include <glm/vec3.hpp>

namespace player {

class CharacterMotor;

// Walking and gravity on land. Velocities are units per second, `dt` the physics step in seconds.
class CharacterMotorMoving {
 public:
  static constexpr float kMoveSpeed = 6.0f;
  static constexpr float kMaxGroundAcceleration = 20.0f;  // per second, of the horizontal velocity
  static constexpr float kMaxAirAcceleration = 5.0f;
  static constexpr float kGravity = 20.0f;
  static constexpr float kMaxFallSpeed = 5.0f;

  // Steers the horizontal velocity towards the motor's input direction at the allowed acceleration.
  void ApplyMoving(const CharacterMotor& motor, glm::vec3& velocity, float dt) const;
  // Falls, capped at the largest fall speed; on the ground only a downward (or no) vertical speed remains.
  void ApplyGravity(const CharacterMotor& motor, glm::vec3& velocity, float dt) const;
  static float GetMaxAcceleration(bool grounded) { return grounded ? kMaxGroundAcceleration : kMaxAirAcceleration; }
};

}  // namespace player
