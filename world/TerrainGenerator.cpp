#include "world/TerrainGenerator.h"

#include <algorithm>
#include <array>
#include <limits>

#include "blocks/BlockSet.h"
#include "render/ChunkRenderer.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace world {
namespace {

const blocks::Block* Find(const Map& map, const char* name) {
  return map.GetBlockSet() ? map.GetBlockSet()->GetBlock(name) : nullptr;
}

constexpr float kSandTop = 0.2f;
constexpr float kDirtTop = 0.6f;
constexpr float kCave = 0.7f;

}  // namespace

TerrainGenerator::TerrainGenerator(Map& map) : TerrainGenerator(map, std::make_unique<PerlinTerrainNoise>()) {}

TerrainGenerator::TerrainGenerator(Map& map, std::unique_ptr<TerrainNoise> noise)
    : noise_(std::move(noise)), map_(&map) {
  LookUpBlocks();
}

void TerrainGenerator::LookUpBlocks() {
  water_ = Find(*map_, "Water");
  grass_ = Find(*map_, "Grass");
  dirt_ = Find(*map_, "Dirt");
  sand_ = Find(*map_, "Sand");
  stone_ = Find(*map_, "Stone");
}

engine::Routine TerrainGenerator::Generate(int32_t cx, int32_t cz, const StepBudget& budget) {
  GenerateColumnNoise(cx, cz);
  for (int32_t cy = 0;; ++cy) {
    const Vector3i chunkPos(cx, cy, cz);
    GenerateChunkNoise(chunkPos);
    if (!GenerateChunk(chunkPos)) co_return;
    co_await budget.NextStep();
  }
}

void TerrainGenerator::GenerateColumnNoise(int32_t cx, int32_t cz) {
  const Vector3i origin = Chunk::ToWorldPosition({cx, 0, cz}, {0, 0, 0});
  noise_->GenerateColumn(origin.x, origin.z);
}

void TerrainGenerator::GenerateChunkNoise(const Vector3i& chunkPos) {
  noise_->GenerateChunk(Chunk::ToWorldPosition(chunkPos, {0, 0, 0}));
}

int32_t TerrainGenerator::GetTerrainHeight(int32_t x, int32_t z) const {
  return static_cast<int32_t>(noise_->Terrain(x, z) * 10.0f) + 20;
}

int32_t TerrainGenerator::GetIslandHeight(int32_t x, int32_t z) const {
  return static_cast<int32_t>(noise_->Island(x, z) * 50.0f) + 20;
}

// Cell by cell this is: water into empty cells up to WATER_LEVEL, then floor material up to the terrain
// height or else island material up to the island height. No cell depends on another, so the cells are
// visited in the noise caches' order (z innermost); the 3×3 chunks the area touches are looked up once each,
// and only when something is written to them.
bool TerrainGenerator::GenerateChunk(const Vector3i& chunkPos) {
  constexpr int32_t kArea = Chunk::SIZE_X + 2;
  struct Heights {
    int32_t floor, island, top;
  };
  const Vector3i origin = Chunk::ToWorldPosition(chunkPos, {0, 0, 0});
  std::array<std::array<Heights, kArea>, kArea> heights;  // [x][z] from local -1
  int32_t highest = std::numeric_limits<int32_t>::min();
  for (int32_t i = 0; i < kArea; ++i)
    for (int32_t k = 0; k < kArea; ++k) {
      const int32_t x = origin.x + i - 1, z = origin.z + k - 1;
      Heights& c = heights[i][k];
      c.floor = GetTerrainHeight(x, z);
      c.island = GetIslandHeight(x, z);
      c.top = std::max({WATER_LEVEL, c.floor, c.island});
      highest = std::max(highest, c.top);
    }
  if (highest < origin.y) return false;
  if (chunkPos.y < 0) return true;  // below the world floor: nothing is written

  std::array<std::array<Chunk*, 3>, 3> chunks{};  // [x][z]: the ring's side, the chunk itself, the other side
  const int32_t layers = std::min(Chunk::SIZE_Y - 1, highest - origin.y) + 1;
  for (int32_t i = 0; i < kArea; ++i) {
    const int32_t side = i == 0 ? 0 : i == kArea - 1 ? 2 : 1;
    for (int32_t ly = 0; ly < layers; ++ly)
      for (int32_t k = 0; k < kArea; ++k) {
        const Heights& c = heights[i][k];
        const Vector3i w(origin.x + i - 1, origin.y + ly, origin.z + k - 1);
        if (w.y > c.top) continue;
        Chunk*& chunk = chunks[side][k == 0 ? 0 : k == kArea - 1 ? 2 : 1];
        if (!chunk) chunk = map_->GetChunkInstance(Chunk::ToChunkPosition(w));
        if (!chunk) continue;  // outside the world's bounds
        const Vector3i local = Chunk::ToLocalPosition(w);
        if (w.y <= WATER_LEVEL && chunk->GetBlock(local).IsEmpty()) chunk->SetBlock(BlockData(water_), local);
        if (w.y <= c.floor)
          GenerateBlockForBaseTerrain(*chunk, local, w);
        else if (w.y <= c.island)
          GenerateBlockForIsland(*chunk, local, w);
      }
  }
  return true;
}

// The bands share their bounds and the higher band wins there: 0.2 is dirt, 0.6 stone.
const blocks::Block* const* TerrainGenerator::Material(float v) const {
  if (IsInRange(v, kDirtTop, 1.0f)) return &stone_;
  if (IsInRange(v, kSandTop, kDirtTop)) return &dirt_;
  if (IsInRange(v, 0.0f, kSandTop)) return &sand_;
  return nullptr;
}

void TerrainGenerator::GenerateBlockForBaseTerrain(Chunk& chunk, const Vector3i& local, const Vector3i& w) const {
  if (const blocks::Block* const* block = Material(noise_->Terrain3D(w))) chunk.SetBlock(BlockData(*block), local);
}

void TerrainGenerator::GenerateBlockForIsland(Chunk& chunk, const Vector3i& local, const Vector3i& w) const {
  if (noise_->Cave3D(w) > kCave) return;
  if (const blocks::Block* const* block = Material(noise_->Island3D(w))) chunk.SetBlock(BlockData(*block), local);
}

void TerrainGenerator::GeneratePlants(int32_t cx, int32_t cz) {
  if (!dirt_) return;
  const SunLightMap& sun = map_->GetSunLightmap();
  const Vector3i origin = Chunk::ToWorldPosition({cx, 0, cz}, {0, 0, 0});
  for (int32_t z = origin.z - 1; z <= origin.z + Chunk::SIZE_Z; ++z)
    for (int32_t x = origin.x - 1; x <= origin.x + Chunk::SIZE_X; ++x)
      for (int32_t y = map_->GetMaxY(x, z); y >= WATER_LEVEL; --y)
        if (map_->GetBlock(x, y, z).block == dirt_ && sun.GetLight(x, y + 1, z) >= kGrassSunLight) {
          map_->SetBlock(grass_, x, y, z);
          Chunk::ForEachChunkTouching({x, y, z}, [this](const Vector3i& chunkPos) {
            if (const Chunk* chunk = map_->GetChunk(chunkPos))
              if (render::ChunkRenderer* renderer = chunk->GetChunkRenderer()) renderer->SetDirty();
          });
        }
}

}  // namespace world
