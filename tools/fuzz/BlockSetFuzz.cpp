// Feeds arbitrary texts to the block-set import and reads back everything the game reads from
// a block set. Built and run by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "blocks/BlockSet.h"
#include "blocks/BlockSetImport.h"
#include "blocks/BlocksRegistration.h"
#include "blocks/CactusBlock.h"
#include "blocks/CubeBlock.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (blocks::RegisterBlocks(), true);
  (void)registered;
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  blocks::BlockSet set;
  blocks::BlockSetImport::Import(set, text, "fuzz");
  blocks::BlockSetImport::Import(set, text, "fuzz");  // over a filled set
  for (int i = 0; i < set.GetBlockCount(); ++i) {
    const blocks::Block* block = set.GetBlock(i);
    if (set.GetBlock(block->GetName()) == nullptr) __builtin_trap();
    (void)block->GetPreviewFace();
    (void)block->GetLight();
    if (const auto* cube = dynamic_cast<const blocks::CubeBlock*>(block))
      for (int f = 0; f < blocks::kCubeFaceCount; ++f)
        (void)cube->GetFaceUV(static_cast<blocks::CubeFace>(f), world::BlockDirection::X_MINUS);
    if (const auto* cactus = dynamic_cast<const blocks::CactusBlock*>(block))
      (void)cactus->GetFaceUV(blocks::CubeFace::Top);
  }
  (void)set.GetMaterials(static_cast<int>(set.GetAtlases().size()));
  return 0;
}
