#pragma once

namespace blocks {

// Registers the block classes the block-set text can name and the loader of block-set assets
// (engine::Assets::Load<blocks::BlockSet>("blocksets/Temperate.xml")). Call once at start-up.
void RegisterBlocks();

}  // namespace blocks
