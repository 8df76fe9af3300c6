/*
 * Finds how deep a body sinks into one block by testing only its two end spheres. Each sphere
 * centre is clamped into the cube to get the nearest point, and the closer of the two decides the
 * contact.
 */
#include "player/BlockCharacterCollision.h"

#include <algorithm>

#include "player/CharacterCollider.h"

namespace player {

std::optional<Contact> BlockCharacterCollision::GetContactBlockCharacter(const glm::vec3& blockPos,
                                                                         const glm::vec3& pos,
                                                                         const CharacterCollider& collider) {
  const Contact low = GetClosestPoint(blockPos, pos + collider.Bottom());
  const Contact high = GetClosestPoint(blockPos, pos + collider.Top());
  const Contact& nearest = high.SqrDistance() < low.SqrDistance() ? high : low;
  if (nearest.SqrDistance() > collider.radius * collider.radius) return std::nullopt;
  // Moves `b` from the sphere's centre to its surface. With a block top at 0.5, a centre at 0.8
  // and radius 0.4, `b` lies at 0.4, a depth of 0.1.
  return Contact(nearest.a, nearest.b + nearest.Direction() * collider.radius);
}

Contact BlockCharacterCollision::GetClosestPoint(const glm::vec3& blockPos, const glm::vec3& point) {
  glm::vec3 clamped = point;
  for (int i = 0; i < 3; ++i) {
    clamped[i] = std::min(clamped[i], blockPos[i] + 0.5f);
    clamped[i] = std::max(clamped[i], blockPos[i] - 0.5f);
  }
  return Contact(clamped, point);
}

}  // namespace player
