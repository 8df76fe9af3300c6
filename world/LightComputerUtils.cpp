/*
 * Passes a light change at a cell on to the renderers of the chunks it touches. Missing chunks and
 * chunks without a renderer are skipped, so callers need not check for either.
 */
#include "world/LightComputerUtils.h"

#include "render/ChunkRenderer.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace world {

void LightComputerUtils::SetChunkLightDirty(Map& map, const Vector3i& chunkPos) {
  if (const Chunk* chunk = map.GetChunk(chunkPos)) SetChunkLightDirty(*chunk);
}

void LightComputerUtils::SetChunkLightDirty(const Chunk& chunk) {
  if (render::ChunkRenderer* renderer = chunk.GetChunkRenderer()) renderer->SetLightDirty();
}

void LightComputerUtils::SetLightDirty(Map& map, const Vector3i& pos) {
  Chunk::ForEachChunkTouching(pos, [&map](const Vector3i& chunkPos) { SetChunkLightDirty(map, chunkPos); });
}

}  // namespace world
