#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "player/Contact.h"

namespace player {

class CharacterCollider;

// The overlap of the two-sphere body with one unit cube.
class BlockCharacterCollision {
 public:
  // The contact between the block centred at `blockPos` and a body of `collider`'s size whose feet are at
  // `pos`: `a` on the block, `b` the sphere's deepest point, so Delta() pushes the body out. Touching
  // (distance equal to the radius) counts as a contact with zero depth.
  static std::optional<Contact> GetContactBlockCharacter(const glm::vec3& blockPos, const glm::vec3& pos,
                                                         const CharacterCollider& collider);
  // `a` is `point` clamped into the block's cube, `b` is `point`.
  static Contact GetClosestPoint(const glm::vec3& blockPos, const glm::vec3& point);
};

}  // namespace player
