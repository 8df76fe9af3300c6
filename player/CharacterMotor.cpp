/*
 * Runs one physics step: velocity is recovered from the last displacement, changed by walking,
 * gravity and jumping in turn, and handed to the collider as a new displacement. Jumping comes
 * last because its take-off speed replaces the vertical speed gravity has just changed.
 */
#include "player/CharacterMotor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "player/CharacterCollider.h"

namespace player {

void CharacterMotor::Awake() {
  character_ = GetComponent<CharacterCollider>();
  if (!character_)
    engine::Log::Error(
        engine::Cat("CharacterMotor on \"", gameObject().Name(), "\": no CharacterCollider on the object"));
}

void CharacterMotor::FixedUpdate() { Step(engine::Time::Delta(), engine::Time::Now()); }

void CharacterMotor::Step(float dt, float now) {
  CharacterCollider* character = character_.Get();
  // The velocity is a division by `dt`, so a zero step must stop here.
  if (!character || dt <= 0.0f) return;
  glm::vec3 velocity = character->GetDeltaPosition() / dt;
  motorMoving.ApplyMoving(*this, velocity, dt);
  motorMoving.ApplyGravity(*this, velocity, dt);
  motorJumping.ApplyJumping(*this, velocity, dt, now);
  character->Move(velocity * dt);
}

bool CharacterMotor::IsGrounded() const {
  const CharacterCollider* character = character_.Get();
  return character && character->IsGrounded();
}

}  // namespace player
