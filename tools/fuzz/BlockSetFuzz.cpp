// Feeds arbitrary block-set files to the loader a scene's Map uses, materials, textures and shaders included
// (an input can name the shipped ones), then reads back everything the game reads from a block set and meshes a
// chunk of every block. Built and run by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"
#include "blocks/BlockSet.h"
#include "blocks/BlockSetImport.h"
#include "blocks/BlocksRegistration.h"
#include "blocks/CactusBlock.h"
#include "blocks/CubeBlock.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Mesh.h"
#include "render/ChunkBuilder.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace {

void ReadBack(const blocks::BlockSet& set) {
  for (int i = 0; i < set.GetBlockCount(); ++i) {
    const blocks::Block* block = set.GetBlock(i);
    if (set.GetBlock(block->GetName()) == nullptr) __builtin_trap();
    (void)block->GetPreviewFace();
    (void)block->GetLight();
    (void)block->Build();
    if (const auto* cube = dynamic_cast<const blocks::CubeBlock*>(block))
      for (int f = 0; f < blocks::kCubeFaceCount; ++f)
        (void)cube->GetFaceUV(static_cast<blocks::CubeFace>(f), world::BlockDirection::X_MINUS);
    if (const auto* cactus = dynamic_cast<const blocks::CactusBlock*>(block))
      (void)cactus->GetFaceUV(blocks::CubeFace::Top);
  }
  for (const auto& material : set.GetMaterials(static_cast<int>(set.GetAtlases().size())))
    if (material && material->MainTexture()) (void)material->MainTexture()->GetPixel(0, 0);
}

// Every block in a cell of one chunk, one cell apart so that each shows its faces, with light around them.
void Mesh(const std::shared_ptr<blocks::BlockSet>& set) {
  world::Map map;
  map.SetBlockSet(set);
  const world::Vector3i chunkPos(0, 1, 0);
  world::Chunk& chunk = *map.GetChunkInstance(chunkPos);
  for (int i = 0; i < set->GetBlockCount() && i < 8 * 8 * 8; ++i) {
    const world::Vector3i cell(2 * (i % 8), 16 + 2 * (i / 8 % 8), 2 * (i / 64));
    map.SetBlock(world::BlockData(set->GetBlock(i), static_cast<world::BlockDirection>(i % 4)), cell);
    map.GetLightmap().SetLight(static_cast<uint8_t>(i % 16), cell + world::Vector3i::up);
  }
  render::LightPlan plan;
  const std::shared_ptr<engine::Mesh> mesh = render::ChunkBuilder::BuildChunk(nullptr, chunk, plan);
  if (mesh && !render::ChunkBuilder::BuildChunkLighting(*mesh, chunk, plan)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::FuzzAssets assets = [] {
    blocks::RegisterBlocks();
    engine::RegisterGfxAssetLoaders();
    return fuzz::FuzzAssets();
  }();
  engine::LogCapture quiet;
  assets.Put("blocksets/Fuzz.xml", data, size);
  const auto set = engine::Assets::Load<blocks::BlockSet>("blocksets/Fuzz.xml");
  if (!set) return 0;
  ReadBack(*set);
  Mesh(set);
  blocks::BlockSetImport::Import(*set, set->GetData(), "fuzz");  // over a filled set
  ReadBack(*set);
  return 0;
}
