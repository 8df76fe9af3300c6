#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Collider.h"

namespace engine {

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

// A capsule along y that moves by collide-and-slide. It is a collider of the world for everything else
// (casts hit it unless they start inside it; triggers see it enter and leave). Every field may change at run
// time; the next Move uses the new shape. Its own moves pass through it and through the colliders of its
// object and the object's children, collide with colliders on every layer and are not stopped by triggers.
class CharacterController : public Collider {
 public:
  float height = 2.0f;  // total, at least 2 × radius
  float radius = 0.5f;
  glm::vec3 center{0.0f};    // local offset of the capsule's middle from the object's position
  float stepOffset = 0.3f;   // highest step climbed without jumping
  float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  static FieldTable Fields();
  ColliderShape Shape() const override;

  // Moves the object's transform by `displacement` as far as the world allows, sliding along what it
  // touches, climbing steps up to stepOffset. Calls OnControllerColliderHit on every component of its
  // object once per collider touched in this move, with the contact whose normal points most upward (a
  // collider that is both floor and wall reports the floor). Pushes nothing. It first moves out of
  // anything it overlaps; a displacement shorter than minMoveDistance, or not finite, moves it no further.
  CollisionFlags Move(const glm::vec3& displacement);

  bool IsGrounded() const { return Any(flags_ & CollisionFlags::Below); }
  // The last Move's actual displacement ÷ game time since the Move before (the frame's delta for the first
  // Move, or for one at the same time as the one before).
  glm::vec3 Velocity() const { return velocity_; }
  CollisionFlags Flags() const { return flags_; }

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  glm::vec3 velocity_{0.0f};
  std::optional<float> lastMoveTime_;
};

}  // namespace engine
