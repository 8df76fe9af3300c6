#pragma once
#include <cstdint>
#include <vector>

#include "world/Vector3i.h"

namespace world {

class ColumnMap;
class Map;
class SunLightMap;

// Lights a freshly generated column of chunks in one go: its sun heights, then the spread sunlight.
// Main thread only: the class-level work list makes it non-reentrant.
class ChunkSunLightComputer {
 public:
  // Sun heights of every column of chunk column (cx, cz) and of the one-cell ring around it.
  static void ComputeRays(Map& map, int32_t cx, int32_t cz);
  // The largest sun height among column (x, z) and its four side neighbours.
  static int32_t ComputeMaxY(const SunLightMap& lightmap, int32_t x, int32_t z);

  // Seeds from the chunk column's lit cells up to the highest neighbouring sun height and spreads them.
  static void Scatter(Map& map, ColumnMap& columnMap, int32_t cx, int32_t cz);
  // The sunlight flood, spreading only from cells of claimed columns (columnMap.IsBuilt).
  static void Scatter(Map& map, ColumnMap& columnMap, std::vector<Vector3i>& list);

 private:
  static std::vector<Vector3i> list_;
};

}  // namespace world
