/*
 * Relights a scratch copy of the map's blocks and lists the cells where that light and the stored
 * light disagree. Compare copies the blocks into a new Map, has LightFromScratch light it, then
 * walks the requested cells in both maps. Describe turns the result into text.
 */
#include "world/LightConsistencyCheck.h"

#include <sstream>

#include "world/Chunk.h"
#include "world/ChunkSunLightComputer.h"
#include "world/ColumnMap.h"
#include "world/LightComputer.h"
#include "world/Map.h"

namespace world {
namespace {

// Every cell of the columns from the floor to the top of the map's chunks.
template <class Fn>
void ForEachCell(const Map& map, const Vector2i& minColumn, const Vector2i& maxColumn, Fn fn) {
  const int32_t top = map.GetChunks().GetMaxY() * Chunk::SIZE_Y;
  // The + 1 makes maxColumn inclusive: with 16-cell chunks, columns -1 to 0 cover z = -16 to 15.
  for (int32_t z = minColumn.y * Chunk::SIZE_Z; z < (maxColumn.y + 1) * Chunk::SIZE_Z; ++z)
    for (int32_t y = 0; y < top; ++y)
      for (int32_t x = minColumn.x * Chunk::SIZE_X; x < (maxColumn.x + 1) * Chunk::SIZE_X; ++x) fn(Vector3i(x, y, z));
}

}  // namespace

void LightConsistencyCheck::LightFromScratch(Map& map, const Vector2i& minColumn, const Vector2i& maxColumn) {
  // Claiming the whole range lets sunlight cross between its columns, while cells outside it pass
  // none on.
  ColumnMap columns;
  for (int32_t cz = minColumn.y; cz <= maxColumn.y; ++cz)
    for (int32_t cx = minColumn.x; cx <= maxColumn.x; ++cx) columns.SetBuilt(cx, cz);
  LightFromScratch(map, columns, minColumn, maxColumn);
}

void LightConsistencyCheck::LightFromScratch(Map& map, ColumnMap& claimed, const Vector2i& minColumn,
                                             const Vector2i& maxColumn) {
  for (int32_t cz = minColumn.y; cz <= maxColumn.y; ++cz)
    for (int32_t cx = minColumn.x; cx <= maxColumn.x; ++cx) {
      if (!claimed.IsBuilt(cx, cz)) continue;
      // Heights come first, as Scatter both seeds from them and treats cells at or above them as
      // fully lit.
      ChunkSunLightComputer::ComputeRays(map, cx, cz);
      ChunkSunLightComputer::Scatter(map, claimed, cx, cz);
    }
  // All emitters go into one list and share a single flood, which appends the cells it raises to
  // that list.
  std::vector<Vector3i> emitters;
  ForEachCell(map, minColumn, maxColumn, [&](const Vector3i& p) {
    if (map.GetBlock(p).GetLight() > LightComputer::MIN_LIGHT) emitters.push_back(p);
  });
  LightComputer::Scatter(map, emitters);
}

std::vector<LightConsistencyCheck::Difference> LightConsistencyCheck::Compare(const Map& map, const Vector2i& minColumn,
                                                                              const Vector2i& maxColumn) {
  // One extra chunk is enough: light starts at 15 at most, loses at least 1 a step and stops
  // spreading at 1, so it gets no further than 13 cells, less than a chunk's 16.
  const Vector2i copyMin = minColumn - Vector2i::one, copyMax = maxColumn + Vector2i::one;
  Map scratch;
  scratch.SetBlockSet(map.GetBlockSet());
  ForEachCell(map, copyMin, copyMax, [&](const Vector3i& p) {
    const BlockData cell = map.GetBlock(p);
    if (!cell.IsEmpty()) scratch.SetBlock(cell, p);
  });
  LightFromScratch(scratch, copyMin, copyMax);
  std::vector<Difference> differences;
  ForEachCell(map, minColumn, maxColumn, [&](const Vector3i& p) {
    const int sun = map.GetSunLightmap().GetLight(p), scratchSun = scratch.GetSunLightmap().GetLight(p);
    // Both kinds of light are compared separately, so one cell can add two entries, sunlight
    // first.
    if (sun != scratchSun) differences.push_back({p, true, sun, scratchSun});
    const int light = map.GetLightmap().GetLight(p), scratchLight = scratch.GetLightmap().GetLight(p);
    if (light != scratchLight) differences.push_back({p, false, light, scratchLight});
  });
  return differences;
}

std::string LightConsistencyCheck::Describe(const std::vector<Difference>& differences, size_t limit) {
  std::ostringstream out;
  for (size_t i = 0; i < differences.size() && i < limit; ++i) {
    const Difference& d = differences[i];
    out << d.pos << (d.sunlight ? " sunlight " : " block light ") << d.stored << ", from scratch " << d.scratch << "\n";
  }
  return out.str();
}

}  // namespace world
