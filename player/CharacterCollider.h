#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace world {
class Map;
}

namespace player {

// The player's body: two spheres of `radius` on the vertical axis through the object's position,
// which is the body's lowest point (its feet). It does not use the engine's physics: Move shifts
// the object and pushes it out of the solid blocks of the scene's Map, each block a unit cube.
class CharacterCollider : public engine::Component {
 public:
  float height = 1.8f;  // feet to the top of the head; at least 2 × radius
  float radius = 0.4f;
  // Moves never leave this box about the origin: beyond it a float no longer tells cells apart.
  static constexpr float kMaxCoordinate = 1 << 24;

  static engine::FieldTable Fields();

  void Awake() override;
  void Start() override;

  // Moves by `delta`, then resolves overlaps; afterwards GetDeltaPosition is the displacement made
  // and the ground fields describe this move only. Without a Map the body moves freely. A move that
  // would end at a position not finite or outside kMaxCoordinate is refused (logged once).
  void Move(const glm::vec3& delta);
  // Records one resolved contact; a contact is ground only during a downward move.
  void OnCollision(const glm::vec3& point, const glm::vec3& normal);

  bool IsGrounded() const { return groundNormal_.y > 0.0f; }
  // During a move the requested displacement, after it the achieved one.
  const glm::vec3& GetDeltaPosition() const { return deltaPosition_; }
  // The best ground contact of the last move; zero when there was none.
  const glm::vec3& GetGroundPoint() const { return groundPoint_; }
  const glm::vec3& GetGroundNormal() const { return groundNormal_; }
  // Offsets of the lower and upper sphere centres from the feet.
  glm::vec3 Bottom() const { return {0.0f, radius, 0.0f}; }
  glm::vec3 Top() const { return {0.0f, height - radius, 0.0f}; }
  // The feet, in world space.
  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& position);
  const world::Map* GetMap() const { return map_.Get(); }

 private:
  static bool IsUsable(const glm::vec3& position);
  void RefuseMove(const glm::vec3& target);

  engine::Ref<world::Map> map_;
  glm::vec3 groundPoint_{0.0f};
  glm::vec3 groundNormal_{0.0f};
  glm::vec3 deltaPosition_{0.0f};
  bool refusedMove_ = false;
};

}  // namespace player
