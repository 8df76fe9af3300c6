/*
 * Sunlight for one chunk column is set up in two steps: ComputeRays finds the sun heights, then
 * Scatter picks seed cells by those heights and floods from them. Scatter relies on the heights
 * being there already.
 */
#include "world/ChunkSunLightComputer.h"

#include <algorithm>

#include "world/ColumnMap.h"
#include "world/LightFlood.h"
#include "world/Map.h"
#include "world/SunLightComputer.h"

namespace world {

std::vector<Vector3i> ChunkSunLightComputer::list_;

void ChunkSunLightComputer::ComputeRays(Map& map, int32_t cx, int32_t cz) {
  const int32_t x0 = cx * Chunk::SIZE_X;
  const int32_t z0 = cz * Chunk::SIZE_Z;
  // The ring is needed because ComputeMaxY also reads the columns just outside the chunk's border.
  for (int32_t z = z0 - 1; z <= z0 + Chunk::SIZE_Z; ++z)
    for (int32_t x = x0 - 1; x <= x0 + Chunk::SIZE_X; ++x) SunLightComputer::ComputeRayAtPosition(map, x, z);
}

int32_t ChunkSunLightComputer::ComputeMaxY(const SunLightMap& lightmap, int32_t x, int32_t z) {
  return std::max({lightmap.GetSunHeight(x, z), lightmap.GetSunHeight(x - 1, z), lightmap.GetSunHeight(x + 1, z),
                   lightmap.GetSunHeight(x, z - 1), lightmap.GetSunHeight(x, z + 1)});
}

void ChunkSunLightComputer::Scatter(Map& map, ColumnMap& columnMap, int32_t cx, int32_t cz) {
  const SunLightMap& sun = map.GetSunLightmap();
  list_.clear();
  const int32_t x0 = cx * Chunk::SIZE_X;
  const int32_t z0 = cz * Chunk::SIZE_Z;
  for (int32_t x = x0; x < x0 + Chunk::SIZE_X; ++x) {
    for (int32_t z = z0; z < z0 + Chunk::SIZE_Z; ++z) {
      // From this height up, all four side neighbours are in full sun. With own height 5 and a
      // neighbour at 9, cells 5 to 8 face shade and must be seeds.
      const int32_t top = ComputeMaxY(sun, x, z);
      for (int32_t y = 0; y <= top; ++y)
        if (sun.GetLight(x, y, z) > SunLightComputer::MIN_LIGHT) list_.emplace_back(x, y, z);
    }
  }
  Scatter(map, columnMap, list_);
}

void ChunkSunLightComputer::Scatter(Map& map, ColumnMap& columnMap, std::vector<Vector3i>& list) {
  LightFlood::Spread(map, map.GetSunLightmap(), list, [&columnMap](const Vector3i& p) {
    // Cells of unclaimed columns can still receive light, but don't pass it on.
    return columnMap.IsBuilt(p.x >> Chunk::SIZE_X_BITS, p.z >> Chunk::SIZE_Z_BITS);
  });
}

}  // namespace world
