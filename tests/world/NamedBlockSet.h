#pragma once
#include <memory>
#include <string>
#include <vector>

#include "TestBlocks.h"
#include "blocks/BlockSet.h"

namespace world_test {

// A block set of plain test blocks with these names, in this order; water, leaves and ice are see-through
// as in the shipped sets.
inline std::shared_ptr<blocks::BlockSet> NamedBlockSet(const std::vector<std::string>& names) {
  blocks::BlockSet::BlockList list;
  for (const std::string& name : names) {
    auto block = std::make_shared<TestBlock>(name != "Water", name == "Water");
    block->SetName(name);
    block->SetAlpha(name == "Water" || name == "Leaves" || name == "Ice");
    list.push_back(block);
  }
  auto set = std::make_shared<blocks::BlockSet>();
  set->SetBlocks(std::move(list));
  return set;
}

inline std::shared_ptr<blocks::BlockSet> TerrainBlockSet() {
  return NamedBlockSet({"Water", "Grass", "Dirt", "Sand", "Stone", "Wood", "Leaves"});
}

}  // namespace world_test
