#include "world/WorldGenerator.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "render/ChunkRenderer.h"
#include "world/Chunk.h"
#include "world/ChunkSunLightComputer.h"
#include "world/Map.h"

namespace world {
namespace {

int32_t TruncateToInt(float v) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int32_t>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

}  // namespace

void WorldGenerator::Start() {
  map_ = GetComponent<Map>();
  if (!map_) {
    engine::Log::Error(engine::Cat("WorldGenerator on '", gameObject().Name(), "': no Map on the same object"));
    SetEnabled(false);
    return;
  }
  terrainGenerator_ = std::make_unique<TerrainGenerator>(*map_);
  LookUpBlocks();
}

void WorldGenerator::LookUpBlocks() {
  if (!terrainGenerator_) return;
  terrainGenerator_->LookUpBlocks();
  treeGenerators_.clear();
  if (!map_->GetBlockSet()) return;
  const std::vector<const blocks::Block*> woods = map_->GetBlockSet()->GetBlocks("Wood");
  const std::vector<const blocks::Block*> leaves = map_->GetBlockSet()->GetBlocks("Leaves");
  if (woods.empty() != leaves.empty())
    engine::Log::Warning(engine::Cat("WorldGenerator: the block set has ", woods.size(), " \"Wood\" and ",
                                     leaves.size(), " \"Leaves\" blocks; trees need both, none are planted"));
  if (woods.empty() || leaves.empty()) return;
  const size_t count = std::max(woods.size(), leaves.size());
  for (size_t i = 0; i < count; ++i)
    treeGenerators_.emplace_back(*map_, woods[i % woods.size()], leaves[i % leaves.size()]);
}

void WorldGenerator::Update() {
  if (const engine::Camera* camera = engine::Camera::Main()) map_->Recentre(camera->transform().Position());
  if (!building_) StartRoutine(Building());
}

Vector3i WorldGenerator::SearchCentre(const glm::vec3& p) {
  return Chunk::ToChunkPosition(TruncateToInt(p.x), TruncateToInt(p.y), TruncateToInt(p.z));
}

engine::Routine WorldGenerator::Building() {
  building_ = true;
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    if (!warnedNoCamera_) engine::Log::Warning("WorldGenerator: the scene has no main camera; nothing is generated");
    warnedNoCamera_ = true;
    building_ = false;
    co_return;
  }
  const glm::vec3 eye = camera->transform().Position();
  std::optional<Vector3i> column;
  // Column records are dense from the origin: none are made around a camera outside the world.
  if (std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z)) {
    const Vector3i centre = SearchCentre(eye) + Chunk::ToChunkPosition(map_->GetOrigin());
    if (Map::IsInside({centre.x, 0, centre.z}))
      column = columnMap_.GetClosestEmptyColumn(centre.x, centre.z, kSearchRadius);
  }
  if (!column) {
    building_ = false;
    co_return;
  }
  const int32_t x = column->x, z = column->z;
  columnMap_.SetBuilt(x, z);
  if (!Map::IsInside(*column)) {  // past the edge: claimed, never filled
    building_ = false;
    co_return;
  }
  co_await GenerateColumn(x, z);
  co_await engine::NextFrame{};
  ChunkSunLightComputer::ComputeRays(*map_, x, z);
  ChunkSunLightComputer::Scatter(*map_, columnMap_, x, z);
  terrainGenerator_->GeneratePlants(x, z);
  co_await BuildColumn(x, z);
  ++columnsBuilt_;
  building_ = false;
}

engine::Routine WorldGenerator::GenerateColumn(int32_t cx, int32_t cz) {
  co_await terrainGenerator_->Generate(cx, cz);
  co_await engine::NextFrame{};
  if (treeGenerators_.empty()) co_return;
  const Vector3i centre = Chunk::ToWorldPosition({cx, 0, cz}, {kTreeLocal, 0, kTreeLocal});
  const int32_t top = map_->GetMaxY(centre.x, centre.z);
  const int index = engine::Random::Range(0, static_cast<int>(treeGenerators_.size()));
  treeGenerators_[index].Generate(centre.x, top + 1, centre.z);
}

engine::Routine WorldGenerator::BuildColumn(int32_t cx, int32_t cz) {
  const SparseList3D<Chunk>& chunks = map_->GetChunks();
  for (int32_t cy = chunks.GetMinY(); cy < chunks.GetMaxY(); ++cy) {
    Chunk* chunk = map_->GetChunk({cx, cy, cz});
    if (!chunk) continue;
    chunk->GetChunkRendererInstance()->SetDirty();
    co_await engine::NextFrame{};
  }
}

}  // namespace world
