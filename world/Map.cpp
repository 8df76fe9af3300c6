#include "world/Map.h"

#include "blocks/BlockSet.h"
#include "render/ChunkRenderer.h"
#include "world/LightComputer.h"
#include "world/SunLightComputer.h"

namespace world {

engine::FieldTable Map::Fields() { return engine::FieldTable().Add("blockSet", &Map::blockSet); }

Chunk* Map::GetChunkInstance(const Vector3i& chunkPos) {
  if (!IsInside(chunkPos)) return nullptr;
  if (Chunk* existing = chunks_.SafeGet(chunkPos)) return existing;
  return chunks_.AddOrReplace(std::make_unique<Chunk>(*this, chunkPos), chunkPos);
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

int32_t Map::GetMaxY(int32_t x, int32_t z) const {
  const Vector3i column = Chunk::ToChunkPosition(x, 0, z);
  const Vector3i local = Chunk::ToLocalPosition(x, 0, z);
  for (int32_t cy = chunks_.GetMaxY() - 1; cy >= 0; --cy) {
    const Chunk* chunk = GetChunk({column.x, cy, column.z});
    if (!chunk) continue;
    for (int32_t ly = Chunk::SIZE_Y - 1; ly >= 0; --ly)
      if (!chunk->GetBlock(local.x, ly, local.z).IsEmpty()) return cy * Chunk::SIZE_Y + ly;
  }
  return 0;
}

}  // namespace world
