#include "world/TreeGenerator.h"

#include <vector>

#include "blocks/BlockSet.h"
#include "engine/core/Random.h"
#include "world/Map.h"

namespace world {
namespace {

const blocks::Block* Find(const Map& map, const char* name) {
  return map.GetBlockSet() ? map.GetBlockSet()->GetBlock(name) : nullptr;
}

bool InCrown(const Vector3i& center, const Vector3i& pos) {
  const int64_t dx = int64_t{center.x} - pos.x;
  const int64_t dy = 2 * (int64_t{center.y} - pos.y);
  const int64_t dz = int64_t{center.z} - pos.z;
  return dx * dx + dy * dy + dz * dz <= TreeGenerator::kCrownRadius2;
}

}  // namespace

TreeGenerator::TreeGenerator(Map& map) : TreeGenerator(map, Find(map, "Wood"), Find(map, "Leaves")) {}

TreeGenerator::TreeGenerator(Map& map, const blocks::Block* wood, const blocks::Block* leaves)
    : map_(&map), wood_(wood), leaves_(leaves) {}

void TreeGenerator::Generate(int32_t x, int32_t y, int32_t z) const {
  const BlockData ground = map_->GetBlock(x, y - 1, z);
  if (ground.IsEmpty() || ground.block->GetName() != "Dirt") return;
  if (engine::Random::Value() <= kChance) GenerateTree(x, y, z);
}

void TreeGenerator::GenerateTree(int32_t x, int32_t y, int32_t z) const {
  const Vector3i center(x, y + kCrownCentre, z);
  GenerateLeaves(center, center);
  for (int32_t i = 0; i < kTrunkHeight; ++i) map_->SetBlock(BlockData(wood_, BlockDirection::Z_PLUS), x, y + i, z);
}

// A flood fill with a work stack: the crown holds a few hundred cells, too deep to recurse on small stacks.
void TreeGenerator::GenerateLeaves(const Vector3i& center, const Vector3i& pos) const {
  if (!leaves_) return;  // placing none would leave every cell empty and the fill would never end
  std::vector<Vector3i> stack{pos};
  while (!stack.empty()) {
    const Vector3i p = stack.back();
    stack.pop_back();
    // Cells below the floor read empty but take no write: the floor stops the crown as a block would.
    if (p.y < 0 || !InCrown(center, p) || !map_->GetBlock(p).IsEmpty()) continue;
    map_->SetBlock(leaves_, p);
    for (const Vector3i& step : Vector3i::directions) stack.push_back(p + step);
  }
}

}  // namespace world
