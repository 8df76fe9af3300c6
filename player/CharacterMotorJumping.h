#pragma once
#include <glm/vec3.hpp>

namespace player {

class CharacterMotor;

// Jump state and rules: a tapped jump rises kBaseHeight, holding the control for the extra time
// cancels gravity and adds kExtraHeight.
class CharacterMotorJumping {
 public:
  static constexpr float kBaseHeight = 1.0f;
  static constexpr float kExtraHeight = 1.4f;

  bool jumping = false;
  float jumpStartTime = 0.0f;  // game time of the take-off

  // Starts a jump on the ground when asked, keeps pushing while held, ends the jump when grounded or
  // no longer rising. `now` is the game time of the step.
  void ApplyJumping(const CharacterMotor& motor, glm::vec3& velocity, float dt, float now);
  // The take-off speed that reaches `targetJumpHeight` under the walking gravity.
  static float CalculateJumpVerticalSpeed(float targetJumpHeight);
};

}  // namespace player
