/*
 * Decides the vertical speed of a jump from take-off to its end. It relies on gravity having been
 * applied earlier in the same step.
 */
#include "player/CharacterMotorJumping.h"

#include <cmath>

#include "player/CharacterMotor.h"
#include "player/CharacterMotorMoving.h"

namespace player {

void CharacterMotorJumping::ApplyJumping(const CharacterMotor& motor, glm::vec3& velocity, float dt, float now) {
  const bool grounded = motor.IsGrounded();
  const float takeOffSpeed = CalculateJumpVerticalSpeed(kBaseHeight);
  if (grounded && !jumping && motor.inputJump) {
    jumping = true;
    jumpStartTime = now;
    velocity.y = takeOffSpeed;
    return;
  }
  // Adding gravity back holds the speed constant, and kExtraHeight / takeOffSpeed is the time that
  // speed needs to climb kExtraHeight.
  if (jumping && motor.holdingInputJump && now < jumpStartTime + kExtraHeight / takeOffSpeed)
    velocity.y += CharacterMotorMoving::kGravity * dt;
  if (grounded || velocity.y <= 0.0f) jumping = false;
}

float CharacterMotorJumping::CalculateJumpVerticalSpeed(float targetJumpHeight) {
  return std::sqrt(2.0f * targetJumpHeight * CharacterMotorMoving::kGravity);
}

}  // namespace player
