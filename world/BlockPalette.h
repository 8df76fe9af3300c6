#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "blocks/BlockSet.h"
#include "world/BlockData.h"

namespace world {

// How a map's cells name blocks: a cell is two bytes, the block's index in the map's block set plus one in the
// high bits (0 for the empty cell) and the facing in the low two bits. Only blocks of that set can be stored.
class BlockPalette {
 public:
  using Cell = uint16_t;
  static constexpr int kFacingBits = 2;
  static_assert(blocks::BlockSet::kMaxBlocks + 1 <= (1 << (16 - kFacingBits)));

  // Indices from 0 to the set's block count name blocks afterwards; a null set names none.
  void Assign(std::shared_ptr<const blocks::BlockSet> set);
  int GetBlockCount() const { return static_cast<int>(blocks_.size()) - 1; }

  // cell must come from Encode with this palette's set or one at least as large.
  BlockData Decode(Cell cell) const {
    return {blocks_[cell >> kFacingBits], static_cast<BlockDirection>(cell & ((1 << kFacingBits) - 1))};
  }
  const blocks::Block* DecodeBlock(Cell cell) const { return blocks_[cell >> kFacingBits]; }
  // Null for a block outside the set (logged once per palette).
  std::optional<Cell> Encode(const BlockData& data) const {
    const int32_t index = data.block ? data.block->GetIndex() + 1 : 0;
    if (index >= 0 && index < static_cast<int32_t>(blocks_.size()) && blocks_[index] == data.block)
      return Pack(index, data.direction);
    return EncodeSlow(data);
  }
  static constexpr Cell Pack(int32_t index, BlockDirection direction) {
    return static_cast<Cell>(index << kFacingBits | static_cast<int>(direction));
  }
  // The block index plus one; 0 for the empty cell.
  static constexpr int32_t IndexOf(Cell cell) { return cell >> kFacingBits; }

 private:
  // A block that some other set gave another index, or none in this set.
  std::optional<Cell> EncodeSlow(const BlockData& data) const;

  std::shared_ptr<const blocks::BlockSet> set_;
  std::vector<const blocks::Block*> blocks_{nullptr};  // [index + 1]
  mutable bool warned_ = false;
};

}  // namespace world
