#pragma once
#include <optional>

#include "player/Contact.h"

namespace world {
class Map;
}

namespace player {

class CharacterCollider;

// The body against the solid blocks of a map, and against every cell below height 0; allocates nothing.
class MapCharacterCollision {
 public:
  // Pushes the body out of its deepest overlap, at most three times, reporting each push to the collider.
  static void Collision(const world::Map& map, CharacterCollider& collider);
  // The deepest overlap of the body at its current position with a solid block. Contacts without
  // depth (touching, or a sphere centre inside the cube) are left out; on equal depth the first cell
  // in x, then y, then z order wins.
  static std::optional<Contact> GetClosestContact(const world::Map& map, const CharacterCollider& collider);

  static constexpr int kMaxPushes = 3;
};

}  // namespace player
