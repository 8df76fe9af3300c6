#include "world/Chunk.h"

#include "engine/core/GameObject.h"
#include "render/ChunkRenderer.h"
#include "world/Map.h"

namespace world {

Chunk::Chunk(Map& map, const Vector3i& position) : map_(&map), palette_(&map.GetPalette()), position_(position) {}

render::ChunkRenderer* Chunk::GetChunkRenderer() const {
  render::ChunkRenderer* renderer = chunkRenderer_.Get();
  // Destruction waits for the end of the frame; a request made before then must reach a new renderer.
  return renderer && !renderer->gameObject().IsDestroying() ? renderer : nullptr;
}

render::ChunkRenderer* Chunk::GetChunkRendererInstance() {
  if (render::ChunkRenderer* renderer = GetChunkRenderer()) return renderer;
  chunkRenderer_ = render::ChunkRenderer::CreateChunkRenderer(position_, *map_, *this);
  return chunkRenderer_.Get();
}

}  // namespace world
