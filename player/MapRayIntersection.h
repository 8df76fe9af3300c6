#pragma once
#include <glm/vec3.hpp>
#include <optional>

#include "engine/gfx/Ray.h"
#include "world/Vector3i.h"

namespace world {
class Map;
}

namespace player {

// Where a ray first meets a block of the map. Every non-empty, non-fluid cell counts as a full unit
// cube, plants included; fluids are transparent. Allocates nothing.
class MapRayIntersection {
 public:
  // The nearest hit within `distance` of the origin (in scene space, as the result), testing every cell of the integer box spanned by
  // the ray's start and end; a hit exactly at `distance` does not count. The direction is not normalised.
  static std::optional<glm::vec3> Intersection(const world::Map& map, const engine::Ray& ray, float distance);
  // The ray parameter where the ray enters the cube centred at `blockPos` (where it leaves it when the
  // origin is inside), or kNoHit.
  static float BlockRayIntersection(const glm::vec3& blockPos, const engine::Ray& ray);
  // The cell holding a point: each coordinate rounded to the nearest integer, halves to even.
  static world::Vector3i CellAt(const glm::vec3& point);

  static constexpr float kNoHit = 3.4028235e38f;
};

}  // namespace player
