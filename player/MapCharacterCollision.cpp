/*
 * Keeps the body out of solid cells by repeated small corrections. Each pass searches the cells
 * around the body for the deepest contact, shifts the body by it and tells the collider. The
 * search is redone after each shift because one push can end other overlaps or cause new ones.
 */
#include "player/MapCharacterCollision.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "player/BlockCharacterCollision.h"
#include "player/CharacterCollider.h"
#include "world/Map.h"

namespace player {
namespace {
int32_t Floor(float v) { return static_cast<int32_t>(std::floor(v)); }
int32_t Ceil(float v) { return static_cast<int32_t>(std::ceil(v)); }

// Below the world floor nothing is stored, yet the body must not fall out of the world there, nor leave it past
// its edge. The cell is a scene cell.
bool Blocks(const world::Map& map, int32_t x, int32_t y, int32_t z) {
  // The order of the tests matters: the map is read only once the cell is known to be at height 0
  // or above and inside the column range.
  const world::Vector3i cell = map.ToWorld({x, y, z});
  return y < 0 || !world::Map::IsInsideColumn(cell.x, cell.z) || map.GetBlock(cell).IsSolid();
}
}  // namespace

void MapCharacterCollision::Collision(const world::Map& map, CharacterCollider& collider) {
  // The position is not tested again after the last push, so some overlap may remain when this
  // returns.
  for (int pass = 0; pass < kMaxPushes; ++pass) {
    const std::optional<Contact> contact = GetClosestContact(map, collider);
    if (!contact) return;
    collider.SetPosition(collider.GetPosition() + contact->Delta());
    collider.OnCollision(contact->b, contact->Direction());
  }
}

std::optional<Contact> MapCharacterCollision::GetClosestContact(const world::Map& map,
                                                                const CharacterCollider& collider) {
  const glm::vec3 p = collider.GetPosition();
  const float r = collider.radius;
  const float h = collider.height;
  // Rounding outwards keeps partly covered cells in the search: p.x = 2.3 with r = 0.4 spans 1.9
  // to 2.7 and visits x = 1 to 3.
  const int32_t x0 = Floor(p.x - r), x1 = Ceil(p.x + r);
  const int32_t y0 = Floor(p.y), y1 = Ceil(p.y + h);
  const int32_t z0 = Floor(p.z - r), z1 = Ceil(p.z + r);
  constexpr float kMinLength = std::numeric_limits<float>::denorm_min();
  std::optional<Contact> deepest;
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t z = z0; z <= z1; ++z) {
        if (!Blocks(map, x, y, z)) continue;
        const glm::vec3 cell(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        const std::optional<Contact> contact = BlockCharacterCollision::GetContactBlockCharacter(cell, p, collider);
        // A contact of zero length would move nothing and have no direction, yet would use up a
        // pass.
        if (!contact || std::sqrt(contact->SqrDistance()) <= kMinLength) continue;
        if (!deepest || contact->SqrDistance() > deepest->SqrDistance()) deepest = contact;
      }
  return deepest;
}

}  // namespace player
