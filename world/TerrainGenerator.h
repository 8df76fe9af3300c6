#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "world/StepBudget.h"
#include "world/TerrainNoise.h"
#include "world/Vector3i.h"

namespace blocks {
class Block;
}

namespace world {

class Chunk;
class Map;

// Fills chunk columns with a sea: a floor of sand, dirt and stone about 20 to 30 high, water up to
// WATER_LEVEL, islands with caves where the slower island height is high; later, grass on sunlit dirt.
// One generator per world; it must not run for two columns at once (the noise caches are shared).
class TerrainGenerator {
 public:
  static constexpr int32_t WATER_LEVEL = 50;
  static constexpr uint8_t kGrassSunLight = 6;

  // Blocks "Water", "Grass", "Dirt", "Sand" and "Stone" come from the map's block set (none when missing).
  explicit TerrainGenerator(Map& map);
  TerrainGenerator(Map& map, std::unique_ptr<TerrainNoise> noise);
  // Looks the blocks up again, after the map's block set was replaced.
  void LookUpBlocks();

  // Fills column (cx, cz) from chunk height 0 upward, one chunk per step of `budget`, until a chunk height that no
  // floor or island height of the column and its ring reaches.
  engine::Routine Generate(int32_t cx, int32_t cz, const StepBudget& budget);

  // The 2D noise of column (cx, cz), then the 3D noise of one of its chunks: what GenerateChunk reads.
  void GenerateColumnNoise(int32_t cx, int32_t cz);
  void GenerateChunkNoise(const Vector3i& chunkPos);
  // Fills one chunk and the one-cell ring around it; whether anything lies in its height range.
  bool GenerateChunk(const Vector3i& chunkPos);

  int32_t GetTerrainHeight(int32_t x, int32_t z) const;
  int32_t GetIslandHeight(int32_t x, int32_t z) const;

  // Turns dirt at or above WATER_LEVEL into grass where the cell above has sunlight kGrassSunLight or more,
  // in column (cx, cz) and its ring. Needs the column's sunlight; relights nothing. Marks the built meshes a change
  // alters (those of the ring's columns) for a rebuild; the column's own are built after it.
  void GeneratePlants(int32_t cx, int32_t cz);

  static bool IsInRange(float val, float min, float max) { return min <= val && val <= max; }

 private:
  // Sand, dirt or stone by material noise, as the field holding the block (which may be none); null outside
  // 0..1.
  const blocks::Block* const* Material(float v) const;
  void GenerateBlockForBaseTerrain(Chunk& chunk, const Vector3i& local, const Vector3i& w) const;
  void GenerateBlockForIsland(Chunk& chunk, const Vector3i& local, const Vector3i& w) const;

  std::unique_ptr<TerrainNoise> noise_;
  Map* map_;
  const blocks::Block* water_;
  const blocks::Block* grass_;
  const blocks::Block* dirt_;
  const blocks::Block* sand_;
  const blocks::Block* stone_;
};

}  // namespace world
