#include "player/CharacterCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "player/MapCharacterCollision.h"
#include "world/Map.h"

namespace player {

engine::FieldTable CharacterCollider::Fields() {
  return engine::FieldTable().Add("height", &CharacterCollider::height).Add("radius", &CharacterCollider::radius);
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
  deltaPosition_ = delta;
  const glm::vec3 start = GetPosition();
  SetPosition(start + delta);
  groundPoint_ = groundNormal_ = glm::vec3(0.0f);
  if (const world::Map* map = map_.Get()) MapCharacterCollision::Collision(*map, *this);
  deltaPosition_ = GetPosition() - start;
}

void CharacterCollider::OnCollision(const glm::vec3& point, const glm::vec3& normal) {
  if (deltaPosition_.y < 0.0f && normal.y > 0.001f && normal.y > groundNormal_.y) {
    groundPoint_ = point;
    groundNormal_ = normal;
  }
}

glm::vec3 CharacterCollider::GetPosition() const { return transform().Position(); }

void CharacterCollider::SetPosition(const glm::vec3& position) { transform().SetPosition(position); }

}  // namespace player
