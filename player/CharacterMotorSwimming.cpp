/*
 * Turns a collider's last position change back into a velocity, alters it and moves the collider
 * by the result. Within Step, steering comes first, then gravity, then rising, each working on the
 * velocity the previous one left.
 */
#include "player/CharacterMotorSwimming.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "player/CharacterCollider.h"

namespace player {

void CharacterMotorSwimming::Awake() {
  character_ = GetComponent<CharacterCollider>();
  if (!character_)
    engine::Log::Error(
        engine::Cat("CharacterMotorSwimming on \"", gameObject().Name(), "\": no CharacterCollider on the object"));
}

void CharacterMotorSwimming::FixedUpdate() { Step(engine::Time::Delta()); }

void CharacterMotorSwimming::Step(float dt) {
  CharacterCollider* character = character_.Get();
  // A zero `dt` would divide by zero on the next line.
  if (!character || dt <= 0.0f) return;
  glm::vec3 velocity = character->GetDeltaPosition() / dt;
  ApplyMoving(velocity);
  ApplyGravity(velocity, dt);
  ApplyEmersion(velocity, dt);
  character->Move(velocity * dt);
}

void CharacterMotorSwimming::ApplyMoving(glm::vec3& velocity) const {
  glm::vec3 change = inputMoveDirection * kMoveSpeed - glm::vec3(velocity.x, 0.0f, velocity.z);
  const float length = glm::length(change);
  // Turning from 5 to -5 is a change of 10 and passes whole; from 15 to -5 the 20 is halved.
  if (length > kMaxAcceleration) change *= kMaxAcceleration / length;
  velocity += change;
}

void CharacterMotorSwimming::ApplyGravity(glm::vec3& velocity, float dt) const {
  velocity.y = std::max(velocity.y - kGravity * dt, -kMaxFallSpeed);
}

void CharacterMotorSwimming::ApplyEmersion(glm::vec3& velocity, float dt) const {
  // Rising must outweigh the gravity just applied: from rest at dt 0.02, -0.3 and then +1.2 give
  // 0.9.
  if (inputEmersion) velocity.y = std::min(velocity.y + kEmersionAcceleration * dt, kMaxEmersionSpeed);
}

}  // namespace player
