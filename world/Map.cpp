/*
 * Carries out the block world's larger operations: creating chunks within the bounds, player
 * edits, shifting the scene's floating origin, and replacing the block set. An edit stores its
 * cell, marks the touched chunks, then updates both light fields. A block set swap runs through
 * palette, generator, light and renderers in that order, because each step relies on the ones
 * before. Moving the origin changes scene positions only; chunks and light stay keyed by world
 * cells.
 */
#include "world/Map.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "render/ChunkRenderer.h"
#include "world/ColumnMap.h"
#include "world/LightComputer.h"
#include "world/LightConsistencyCheck.h"
#include "world/SunLightComputer.h"
#include "world/WorldGenerator.h"

namespace world {
namespace {

// Whether some block index gives off other light, or lets light through where it did not, in `fresh`.
bool LightDiffers(const blocks::BlockSet& old, const blocks::BlockSet& fresh) {
  // Runs to the larger count, so an index that only one of the sets has is compared too.
  for (int i = 0; i < std::max(old.GetBlockCount(), fresh.GetBlockCount()); ++i) {
    const BlockData before(old.GetBlock(i)), after(fresh.GetBlock(i));
    if (before.GetLight() != after.GetLight() || before.IsAlpha() != after.IsAlpha()) return true;
  }
  return false;
}

// Every chunk column of the box that holds the chunks.
ColumnMap AllColumns(const SparseList3D<Chunk>& chunks) {
  ColumnMap columns;
  for (int32_t z = chunks.GetMinZ(); z < chunks.GetMaxZ(); ++z)
    for (int32_t x = chunks.GetMinX(); x < chunks.GetMaxX(); ++x) columns.SetBuilt(x, z);
  return columns;
}

}  // namespace

engine::FieldTable Map::Fields() { return engine::FieldTable().Add("blockSet", &Map::blockSet_); }

void Map::SetBlockSet(std::shared_ptr<blocks::BlockSet> set) {
  blockSet_ = std::move(set);
  // The palette takes the new set first, since the count that decides which stored indices are
  // dropped is read from it.
  palette_.Assign(blockSet_);
  const int count = palette_.GetBlockCount();
  chunks_.ForEach([count](const Vector3i&, Chunk& chunk) { chunk.DropBlocksFrom(count); });
}

Chunk* Map::GetChunkInstance(const Vector3i& chunkPos) {
  if (!IsInside(chunkPos)) return nullptr;
  if (Chunk* existing = chunks_.SafeGet(chunkPos)) return existing;
  return chunks_.AddOrReplace(std::make_unique<Chunk>(*this, chunkPos), chunkPos);
}

void Map::Recentre(const glm::vec3& focus) {
  if (!(std::abs(focus.x) > kMaxSceneDistance || std::abs(focus.z) > kMaxSceneDistance)) return;  // NaN too
  // In doubles, so that a focus far outside (or not finite) is told apart before any conversion.
  constexpr double kEdge = double{kMaxChunkXZ} * Chunk::SIZE_X;
  const auto chunkStart = [](float v, int32_t origin) {
    // Floor, not truncation, keeps negative positions right: with origin 0, a focus at 20005 gives
    // 1250 * 16 = 20000 and lands at 5 after the move, while -20005 gives -1251 * 16 = -20016 and
    // lands at 11.
    return std::floor(double{v} / Chunk::SIZE_X) * Chunk::SIZE_X + origin;
  };
  const double x = chunkStart(focus.x, origin_.x), z = chunkStart(focus.z, origin_.z);
  // Also turns back infinities, so the casts below only see values that fit an int32_t.
  if (!(x >= -kEdge && x < kEdge && z >= -kEdge && z < kEdge)) return;  // nothing to follow past the edge
  MoveOrigin({static_cast<int32_t>(x), 0, static_cast<int32_t>(z)});
}

void Map::MoveOrigin(const Vector3i& origin) {
  const glm::vec3 shift(static_cast<float>(WrappingSub(origin.x, origin_.x)), 0.0f,
                        static_cast<float>(WrappingSub(origin.z, origin_.z)));
  origin_ = origin;
  // Objects move against the origin, which keeps their world position: an origin raised by 16
  // lowers each scene x by 16.
  const auto move = [&shift](engine::Transform& t) { t.SetLocalPosition(t.LocalPosition() - shift); };
  for (engine::GameObject* root : engine::Engine::Instance().ActiveScene().RootObjects())
    if (root != &gameObject()) move(root->transform());
  for (engine::Transform* child : transform().Children()) move(*child);
}

void Map::SetDirty(const Vector3i& chunkPos) {
  Chunk* chunk = GetChunk(chunkPos);
  if (!chunk) return;
  if (render::ChunkRenderer* renderer = chunk->GetChunkRendererInstance()) renderer->SetDirty();
}

void Map::SetBlockAndRecompute(const BlockData& block, const Vector3i& pos) {
  if (!IsInside(Chunk::ToChunkPosition(pos))) return;
  SetBlock(block, pos);
  Chunk::ForEachChunkTouching(pos, [this](const Vector3i& chunkPos) { SetDirty(chunkPos); });
  SunLightComputer::RecomputeLightAtPosition(*this, pos);
  LightComputer::RecomputeLightAtPosition(*this, pos);
}

void Map::SwapBlockSet(const blocks::BlockSet& old, const std::shared_ptr<blocks::BlockSet>& fresh) {
  // Replaces the map's own pointer while `old` is still read further down, so the caller must keep
  // `old` alive.
  SetBlockSet(fresh);
  WorldGenerator* generator = GetComponent<WorldGenerator>();
  if (generator) generator->LookUpBlocks();
  ColumnMap everyColumn;
  if (!generator) everyColumn = AllColumns(chunks_);
  ColumnMap& claimed = generator ? generator->GetColumnMap() : everyColumn;
  if (LightDiffers(old, *fresh)) Relight(claimed);

  chunks_.ForEach([&](const Vector3i& pos, Chunk& chunk) {
    // Tested before GetChunkRendererInstance, which would otherwise create renderers for chunks in
    // unclaimed columns.
    if (!chunk.GetChunkRenderer() && !claimed.IsBuilt(pos.x, pos.z)) return;
    render::ChunkRenderer* renderer = chunk.GetChunkRendererInstance();
    renderer->blockSet = fresh;
    renderer->SetDirty();
  });
}

void Map::Relight(ColumnMap& claimed) {
  // Both fields start empty, so no level from the former blocks survives.
  sunLightmap_ = SunLightMap();
  lightmap_ = LightMap();
  const Vector3i lo = chunks_.GetMin(), hi = chunks_.GetMax();
  // The maximum is exclusive, so the last column is one less: bounds 0 to 3 pass 0 and 2.
  LightConsistencyCheck::LightFromScratch(*this, claimed, {lo.x, lo.z}, {hi.x - 1, hi.z - 1});
}

int32_t Map::GetMaxY(int32_t x, int32_t z) const {
  const Vector3i column = Chunk::ToChunkPosition(x, 0, z);
  const Vector3i local = Chunk::ToLocalPosition(x, 0, z);
  // Searches from the top down, so the first non-empty cell is the answer: chunk 4, local 5 gives
  // 4 * 16 + 5 = 69.
  for (int32_t cy = chunks_.GetMaxY() - 1; cy >= 0; --cy) {
    const Chunk* chunk = GetChunk({column.x, cy, column.z});
    if (!chunk) continue;
    for (int32_t ly = Chunk::SIZE_Y - 1; ly >= 0; --ly)
      if (!chunk->GetBlock(local.x, ly, local.z).IsEmpty()) return cy * Chunk::SIZE_Y + ly;
  }
  // Also the result when the highest block lies at y 0, so callers can't tell the two apart.
  return 0;
}

}  // namespace world
