#pragma once
#include <initializer_list>
#include <memory>

#include "blocks/Block.h"
#include "blocks/BlockSet.h"

namespace world_test {

// A minimal block type with a chosen collision and fluid answer, for cells in world tests.
class TestBlock : public blocks::Block {
 public:
  explicit TestBlock(bool solid = true, bool fluid = false) : solid_(solid), fluid_(fluid) {}
  engine::Rect GetPreviewFace() const override { return {}; }
  void Build(const world::Vector3i&, const world::Vector3i&, const world::Map&, render::MeshBuilder&,
             bool) const override {}
  render::MeshBuilder Build() const override { return {}; }
  bool IsSolid() const override { return solid_; }
  bool IsFluid() const override { return fluid_; }
  std::vector<Tile> GetTiles() const override { return {}; }

 private:
  bool solid_;
  bool fluid_;
};

// A set of blocks the caller keeps owning (and outliving every map that uses the set): a map stores only blocks
// of its set.
inline std::shared_ptr<blocks::BlockSet> BorrowedSet(std::initializer_list<blocks::Block*> blocks) {
  blocks::BlockSet::BlockList list;
  for (blocks::Block* block : blocks) list.push_back(std::shared_ptr<blocks::Block>(std::shared_ptr<blocks::Block>(), block));
  auto set = std::make_shared<blocks::BlockSet>();
  set->SetBlocks(std::move(list));
  return set;
}

}  // namespace world_test
