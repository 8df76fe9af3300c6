#pragma once
#include <memory>

#include "blocks/Block.h"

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

}  // namespace world_test
