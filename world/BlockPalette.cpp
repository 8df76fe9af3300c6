/*
 * Rebuilds the table that cell indices point into, and searches it when a block's own index does
 * not lead to its slot.
 */
#include "world/BlockPalette.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace world {

void BlockPalette::Assign(std::shared_ptr<const blocks::BlockSet> set) {
  set_ = std::move(set);
  // Slot 0 stays null even without a set, so cell 0 decodes to air.
  blocks_.assign(1, nullptr);
  if (!set_) return;
  const int count = std::min(set_->GetBlockCount(), blocks::BlockSet::kMaxBlocks);
  for (int i = 0; i < count; ++i) blocks_.push_back(set_->GetBlock(i));
}

std::optional<BlockPalette::Cell> BlockPalette::EncodeSlow(const BlockData& data) const {
  const auto found = std::find(blocks_.begin() + 1, blocks_.end(), data.block);
  // The offset already counts slot 0: the set's block 4 sits in slot 5 and packs to 20..23 by
  // facing.
  if (found != blocks_.end()) return Pack(static_cast<int32_t>(found - blocks_.begin()), data.direction);
  if (!warned_)
    engine::Log::Warning(engine::Cat("Map: block \"", data.block->GetName(),
                                     "\" is not in the map's block set; cells keep what they held"));
  warned_ = true;
  return std::nullopt;
}

}  // namespace world
