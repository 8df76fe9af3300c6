#pragma once
#include <cstdint>

#include "blocks/Block.h"
#include "world/BlockDirection.h"

namespace world {

// One cell of the world: the block type it holds (none for air) and the block's facing.
// The all-zero value is the empty cell. Blocks belong to the block set; cells only refer to them.
struct BlockData {
  const blocks::Block* block = nullptr;
  BlockDirection direction = BlockDirection::Z_PLUS;

  constexpr BlockData() = default;
  constexpr explicit BlockData(const blocks::Block* block) : block(block) {}
  constexpr BlockData(const blocks::Block* block, BlockDirection direction) : block(block), direction(direction) {}

  void SetDirection(BlockDirection d) { direction = d; }
  BlockDirection GetDirection() const { return direction; }

  bool IsEmpty() const { return block == nullptr; }
  // The light the block emits; 0 for air.
  uint8_t GetLight() const { return block ? block->GetLight() : 0; }
  // Light passes only through see-through cells; air is see-through.
  bool IsAlpha() const { return !block || block->IsAlpha(); }
  bool IsSolid() const { return block && block->IsSolid(); }
  bool IsFluid() const { return block && block->IsFluid(); }

  friend constexpr bool operator==(const BlockData& a, const BlockData& b) = default;
};

}  // namespace world
