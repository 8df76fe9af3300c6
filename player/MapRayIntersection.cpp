/*
 * Finds the first block along a ray by testing candidate cells one by one instead of walking the
 * ray. Intersection takes the box of cells between the ray's two ends, asks BlockRayIntersection
 * for the hit parameter of each block in it and keeps the smallest. Cells are cubes centred on
 * integer coordinates, which is why CellAt rounds rather than floors.
 */
#include "player/MapRayIntersection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "world/Map.h"

namespace player {
namespace {
// Nearest integer, halves to even (the default rounding mode).
int32_t Round(float v) { return static_cast<int32_t>(std::lrint(v)); }
}  // namespace

std::optional<glm::vec3> MapRayIntersection::Intersection(const world::Map& map, const engine::Ray& ray,
                                                          float distance) {
  const world::Vector3i start = CellAt(ray.origin);
  const world::Vector3i end = CellAt(ray.origin + ray.direction * distance);
  const world::Vector3i lo = world::Vector3i::Min(start, end);
  const world::Vector3i hi = world::Vector3i::Max(start, end);
  float best = distance;
  // The cost grows with the box's volume: a ray from (0, 0, 0) to (5, 5, 5) tests 6 * 6 * 6 = 216
  // cells.
  for (int32_t z = lo.z; z <= hi.z; ++z)
    for (int32_t y = lo.y; y <= hi.y; ++y)
      for (int32_t x = lo.x; x <= hi.x; ++x) {
        const world::BlockData cell = map.GetBlock(map.ToWorld({x, y, z}));
        if (cell.IsEmpty() || cell.IsFluid()) continue;
        const glm::vec3 centre(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        best = std::min(best, BlockRayIntersection(centre, ray));
      }
  // `best` changes only for a smaller hit, so exact equality means that nothing was hit.
  if (best == distance) return std::nullopt;
  return ray.origin + ray.direction * best;
}

// Intersects the ray's parameter ranges between the cube's three pairs of faces. On one axis,
// origin -2, direction 1 and a cube at 0 give the range 1.5 to 2.5, so the ray enters at 1.5.
float MapRayIntersection::BlockRayIntersection(const glm::vec3& blockPos, const engine::Ray& ray) {
  float tNear = -kNoHit;
  float tFar = kNoHit;
  for (int i = 0; i < 3; ++i) {
    const float o = ray.origin[i], d = ray.direction[i];
    const float lo = blockPos[i] - 0.5f, hi = blockPos[i] + 0.5f;
    if (std::fabs(d) <= std::numeric_limits<float>::denorm_min() && (o < lo || o > hi)) return kNoHit;
    // A zero `d` with the origin strictly between the faces gives infinities of opposite sign,
    // which leave both bounds as they are.
    float t1 = (lo - o) / d, t2 = (hi - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    // Written so that a NaN (origin on the face plane of a parallel ray) leaves the bound unchanged.
    if (t1 > tNear) tNear = t1;
    if (t2 < tFar) tFar = t2;
    if (tNear > tFar || tFar < 0.0f) return kNoHit;
  }
  return tNear <= 0.0f ? tFar : tNear;
}

world::Vector3i MapRayIntersection::CellAt(const glm::vec3& point) {
  return {Round(point.x), Round(point.y), Round(point.z)};
}

}  // namespace player
