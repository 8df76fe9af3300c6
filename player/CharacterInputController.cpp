/*
 * Reads the controls once per frame and routes them to the land or the water motor. The body's
 * position in the map decides which one runs, and the other is disabled in the same pass so that
 * both do not move the collider. Without all three components on the object, Update does nothing.
 */
#include "player/CharacterInputController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "player/CharacterCollider.h"
#include "player/CharacterMotor.h"
#include "player/CharacterMotorSwimming.h"
#include "player/MapRayIntersection.h"
#include "world/Map.h"

namespace player {

void CharacterInputController::Awake() {
  character_ = GetComponent<CharacterCollider>();
  motor_ = GetComponent<CharacterMotor>();
  waterMotor_ = GetComponent<CharacterMotorSwimming>();
  map_ = engine::Engine::Instance().FindObjectOfType<world::Map>();
  if (!character_ || !motor_ || !waterMotor_)
    engine::Log::Error(engine::Cat("CharacterInputController on \"", gameObject().Name(),
                                   "\": needs a CharacterCollider, a CharacterMotor and a CharacterMotorSwimming"));
}

// A scene may wake the player before its map.
void CharacterInputController::Start() {
  if (!map_) map_ = engine::Engine::Instance().FindObjectOfType<world::Map>();
}

void CharacterInputController::Update() {
  using engine::TouchControls;
  CharacterMotor* motor = motor_.Get();
  CharacterMotorSwimming* waterMotor = waterMotor_.Get();
  if (!motor || !waterMotor) return;
  glm::vec3 dir(TouchControls::GetAxis("Horizontal"), 0.0f, TouchControls::GetAxis("Vertical"));
  if (glm::length(dir) > 1.0f) dir = glm::normalize(dir);  // diagonals are no faster
  // The input is turned by the object's own rotation, so forward follows where the player faces.
  const glm::vec3 worldDir = transform().TransformDirection(dir);
  const bool jumpHeld = TouchControls::GetButton("Jump");
  if (!IsInWater()) {
    waterMotor->SetEnabled(false);
    motor->SetEnabled(true);
    motor->inputMoveDirection = worldDir;
    const float now = engine::Time::Now();
    if (TouchControls::GetButtonDown("Jump")) jumpPressedTime = now;
    if (!jumpHeld) jumpPressedTime = kNotPressed;
    // A press at 10.0 still asks for a jump on landing at 10.15, but not at 10.3, unless
    // holdToJump is on. Releasing the control resets the time to kNotPressed, which puts it
    // outside the buffer.
    motor->inputJump = now - jumpPressedTime <= kJumpBuffer || (holdToJump && jumpHeld);
    motor->holdingInputJump = jumpHeld;
  } else {
    waterMotor->SetEnabled(true);
    motor->SetEnabled(false);
    waterMotor->inputEmersion = jumpHeld;
    waterMotor->inputMoveDirection = worldDir;
  }
}

bool CharacterInputController::IsInWater() const {
  const world::Map* map = map_.Get();
  const CharacterCollider* character = character_.Get();
  // Without a map or a body the player counts as on land.
  if (!map || !character) return false;
  // A body 1.8 high is sampled 0.36 above the feet, so water shallower than that leaves it
  // walking.
  const glm::vec3 sample = character->GetPosition() + glm::vec3(0.0f, character->height * kWaterSampleHeight, 0.0f);
  return map->GetBlock(MapRayIntersection::CellAt(sample)).IsFluid();
}

}  // namespace player
