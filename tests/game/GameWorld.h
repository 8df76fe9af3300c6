/*
 * Builds block sets and a map in code, so a test needs no asset files for them. The pieces chain:
 * blocks go into a set, and the set goes into a map on a new object of the scene.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlockSet.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/GameObject.h"
#include "world/Map.h"

namespace game_test {

// A block set of named blocks built in code (no atlas: previews draw nothing but take clicks).
template <class T = blocks::CubeBlock>
std::shared_ptr<blocks::Block> MakeBlock(const std::string& name) {
  auto block = std::make_shared<T>();
  block->SetName(name);
  return block;
}

inline std::shared_ptr<blocks::BlockSet> MakeBlockSet(std::vector<std::shared_ptr<blocks::Block>> list) {
  auto set = std::make_shared<blocks::BlockSet>();
  set->SetBlocks(std::move(list));
  // Init takes the finished set, so it runs after SetBlocks; the loop reads the set's own list
  // because `list` has been moved from.
  for (const auto& block : set->GetBlocks()) block->Init(*set);
  return set;
}

inline std::shared_ptr<blocks::BlockSet> MakeCubeSet(int count) {
  std::vector<std::shared_ptr<blocks::Block>> list;
  for (int i = 0; i < count; ++i) list.push_back(MakeBlock("Block" + std::to_string(i)));
  return MakeBlockSet(std::move(list));
}

// The object owns the map, so the reference lasts only as long as that object.
inline world::Map& AddMap(std::shared_ptr<blocks::BlockSet> set) {
  auto& map = engine::GameObject::Create("World").AddComponent<world::Map>();
  map.SetBlockSet(std::move(set));
  return map;
}

}  // namespace game_test
