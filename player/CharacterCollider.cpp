/*
 * Moves the body and records what it stands on. Move shifts the object first and then lets
 * MapCharacterCollision push it out of the blocks, with OnCollision collecting the ground contact
 * for that move. The displacement left at the end is what CharacterMotor reads as its velocity in
 * the next step.
 */
#include "player/CharacterCollider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "player/MapCharacterCollision.h"
#include "world/Map.h"

namespace player {

engine::FieldTable CharacterCollider::Fields() {
  // From a small creature to a giant; the collision cost grows with the volume the body spans.
  return engine::FieldTable()
      .Add("height", &CharacterCollider::height, 0.1, 20.0)
      .Add("radius", &CharacterCollider::radius, 0.05, 5.0);
}

void CharacterCollider::Awake() { map_ = engine::Engine::Instance().FindObjectOfType<world::Map>(); }

// A scene may wake the player before its map; by the first frame every object of the scene is awake.
void CharacterCollider::Start() {
  if (!map_) map_ = engine::Engine::Instance().FindObjectOfType<world::Map>();
  if (!map_)
    engine::Log::Error(engine::Cat("CharacterCollider on \"", gameObject().Name(),
                                   "\": no Map in the scene, the body will not collide"));
}

void CharacterCollider::Move(const glm::vec3& delta) {
  const glm::vec3 start = GetPosition();
  groundPoint_ = groundNormal_ = glm::vec3(0.0f);
  deltaPosition_ = glm::vec3(0.0f);
  if (!IsUsable(start + delta)) return RefuseMove(start + delta);
  // The requested displacement must be in place before collisions are resolved, because
  // OnCollision tests its sign to tell a fall from a rise.
  deltaPosition_ = delta;
  SetPosition(start + delta);
  if (const world::Map* map = map_.Get()) MapCharacterCollision::Collision(*map, *this);
  // The push-out may itself end at an unusable position, so the result is checked again and the
  // start restored, which makes the displacement zero.
  if (!IsUsable(GetPosition())) {
    RefuseMove(GetPosition());
    SetPosition(start);
  }
  deltaPosition_ = GetPosition() - start;
}

bool CharacterCollider::IsUsable(const glm::vec3& position) {
  for (int i = 0; i < 3; ++i)
    if (!(std::abs(position[i]) <= kMaxCoordinate)) return false;  // false for NaN too
  return true;
}

void CharacterCollider::RefuseMove(const glm::vec3& target) {
  if (!refusedMove_)
    engine::Log::Error(engine::Cat("CharacterCollider on \"", gameObject().Name(), "\": a move to (", target.x, ", ",
                                   target.y, ", ", target.z, ") is refused; the body stays where it is"));
  refusedMove_ = true;
}

void CharacterCollider::OnCollision(const glm::vec3& point, const glm::vec3& normal) {
  // Of several contacts the one with the most upward normal wins; walls and ceilings, with a
  // normal y near or below zero, do not count as ground.
  if (deltaPosition_.y < 0.0f && normal.y > 0.001f && normal.y > groundNormal_.y) {
    groundPoint_ = point;
    groundNormal_ = normal;
  }
}

glm::vec3 CharacterCollider::GetPosition() const { return transform().Position(); }

void CharacterCollider::SetPosition(const glm::vec3& position) { transform().SetPosition(position); }

}  // namespace player
