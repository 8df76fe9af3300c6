/*
 * Streams chunk columns in around the main camera. Each Update moves the map's origin, opens the
 * frame's budget and starts the Building routine if none is running. Building claims a column and
 * carries it through terrain, tree, light, grass and meshes, suspending on the shared budget
 * between steps. Start must have found the map and made the terrain generator first.
 */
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

// Clamps first because converting an out-of-range float to int is undefined. NaN passes through
// the clamp, so callers must rule it out, as ClaimColumn does.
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
  // Has to come after the terrain generator is made, since it returns at once without one.
  LookUpBlocks();
}

void WorldGenerator::LookUpBlocks() {
  if (!terrainGenerator_) return;
  terrainGenerator_->LookUpBlocks();
  // Cleared before the early returns, so no tree generator keeps block pointers from a replaced
  // set.
  treeGenerators_.clear();
  if (!map_->GetBlockSet()) return;
  const std::vector<const blocks::Block*> woods = map_->GetBlockSet()->GetBlocks("Wood");
  const std::vector<const blocks::Block*> leaves = map_->GetBlockSet()->GetBlocks("Leaves");
  if (woods.empty() != leaves.empty())
    engine::Log::Warning(engine::Cat("WorldGenerator: the block set has ", woods.size(), " \"Wood\" and ",
                                     leaves.size(), " \"Leaves\" blocks; trees need both, none are planted"));
  if (woods.empty() || leaves.empty()) return;
  // The shorter list repeats: two woods and three leaves give the pairs (0, 0), (1, 1) and (0, 2).
  const size_t count = std::max(woods.size(), leaves.size());
  for (size_t i = 0; i < count; ++i)
    treeGenerators_.emplace_back(*map_, woods[i % woods.size()], leaves[i % leaves.size()]);
}

void WorldGenerator::Update() {
  if (const engine::Camera* camera = engine::Camera::Main()) map_->Recentre(camera->transform().Position());
  // Set anew each frame, so a changed viewDistance switches the pacing even while a column is in
  // progress.
  budget_.SetBudget(Paced() ? 0.0 : workBudgetMs);
  budget_.StartFrame();
  // One routine at a time: the terrain generator's noise caches serve a single column.
  if (!building_) StartRoutine(Building());
}

// Truncation sends x = -0.5 to block 0, and so to chunk 0 rather than -1.
Vector3i WorldGenerator::SearchCentre(const glm::vec3& p) {
  return Chunk::ToChunkPosition(TruncateToInt(p.x), TruncateToInt(p.y), TruncateToInt(p.z));
}

std::optional<Vector3i> WorldGenerator::ClaimColumn() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    if (!warnedNoCamera_) engine::Log::Warning("WorldGenerator: the scene has no main camera; nothing is generated");
    warnedNoCamera_ = true;
    return std::nullopt;
  }
  const glm::vec3 eye = camera->transform().Position();
  // None are made around a camera at no finite place or outside the world.
  if (!std::isfinite(eye.x) || !std::isfinite(eye.y) || !std::isfinite(eye.z)) return std::nullopt;
  // The camera position is relative to the scene origin; adding the origin's chunk gives the map's
  // chunk coordinates.
  const Vector3i centre = SearchCentre(eye) + Chunk::ToChunkPosition(map_->GetOrigin());
  if (!Map::IsInside({centre.x, 0, centre.z})) return std::nullopt;
  const std::optional<Vector3i> column = columnMap_.GetClosestEmptyColumn(centre.x, centre.z, viewDistance);
  // Marked before any work is done, so the next search passes over it.
  if (column) columnMap_.SetBuilt(column->x, column->z);
  return column;
}

engine::Routine WorldGenerator::Building() {
  building_ = true;
  for (std::optional<Vector3i> column = ClaimColumn(); column; column = ClaimColumn()) {
    const int32_t x = column->x, z = column->z;
    if (Map::IsInside(*column)) {  // past the edge: claimed, never filled
      co_await GenerateColumn(x, z);
      co_await budget_.NextStep();
      // Light follows the tree so that its blocks count, grass needs that light, and meshes come
      // last to show the final blocks.
      ChunkSunLightComputer::ComputeRays(*map_, x, z);
      ChunkSunLightComputer::Scatter(*map_, columnMap_, x, z);
      terrainGenerator_->GeneratePlants(x, z);
      co_await BuildColumn(x, z);
      ++columnsBuilt_;
    }
    // Tested after the column, so each run handles at least one claim; a later Update resumes the
    // search.
    if (!budget_.HasTimeLeft()) break;
  }
  building_ = false;
}

engine::Routine WorldGenerator::GenerateColumn(int32_t cx, int32_t cz) {
  co_await terrainGenerator_->Generate(cx, cz, budget_);
  co_await budget_.NextStep();
  if (treeGenerators_.empty()) co_return;
  const Vector3i centre = Chunk::ToWorldPosition({cx, 0, cz}, {kTreeLocal, 0, kTreeLocal});
  // Read only once the terrain is complete. Generate then checks the block at this height, so a
  // column topped by water gets no tree.
  const int32_t top = map_->GetMaxY(centre.x, centre.z);
  const int index = engine::Random::Range(0, static_cast<int>(treeGenerators_.size()));
  treeGenerators_[index].Generate(centre.x, top + 1, centre.z);
}

engine::Routine WorldGenerator::BuildColumn(int32_t cx, int32_t cz) {
  const SparseList3D<Chunk>& chunks = map_->GetChunks();
  for (int32_t cy = chunks.GetMinY(); cy < chunks.GetMaxY(); ++cy) {
    Chunk* chunk = map_->GetChunk({cx, cy, cz});
    if (!chunk) continue;
    render::ChunkRenderer* renderer = chunk->GetChunkRendererInstance();
    // Checked per chunk, so the pacing may change partway up a column.
    if (Paced())
      renderer->SetDirty();
    else
      renderer->Build();
    co_await budget_.NextStep();
  }
}

}  // namespace world
