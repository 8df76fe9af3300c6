/*
 * Binds four block classes to string keys in the Block type registry and sets the BlockSet file
 * loader, so it has to run before the first block set is loaded.
 */
#include "blocks/BlocksRegistration.h"

#include "blocks/BlockSet.h"
#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace blocks {

void RegisterBlocks() {
  using Types = engine::TypeRegistry<Block>;
  Types::Register<CubeBlock>("CubeBlock");
  Types::Register<CrossBlock>("CrossBlock");
  Types::Register<CactusBlock>("CactusBlock");
  Types::Register<FluidBlock>("FluidBlock");
  engine::Assets::SetLoader<BlockSet>(&BlockSet::LoadFile);
}

}  // namespace blocks
