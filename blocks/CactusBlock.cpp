/*
 * Turns three tile numbers into three texture quads in Init and leaves all mesh building to
 * render::CactusBuilder. The Build without arguments hands the builder this block itself; the
 * other passes on only positions, map and mesh. GetFaceUV returns zeroed quads until Init has run.
 */
#include "blocks/CactusBlock.h"

#include "render/CactusBuilder.h"

namespace blocks {

void CactusBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  sideUV_ = ToTexCoords(side_);
  topUV_ = ToTexCoords(top_);
  bottomUV_ = ToTexCoords(bottom_);
}

void CactusBlock::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                        render::MeshBuilder& mesh, bool onlyLight) const {
  render::CactusBuilder::Build(localPos, worldPos, map, mesh, onlyLight);
}

render::MeshBuilder CactusBlock::Build() const { return render::CactusBuilder::Build(*this); }

const TexCoords* CactusBlock::GetFaceUV(CubeFace face) const {
  switch (face) {
    case CubeFace::Front:
    case CubeFace::Back:
    case CubeFace::Right:
    case CubeFace::Left:
      return &sideUV_;
    case CubeFace::Top:
      return &topUV_;
    case CubeFace::Bottom:
      return &bottomUV_;
  }
  // Reached only by a number outside the enum, since each named face returns inside the switch.
  return nullptr;
}

engine::FieldTable CactusBlock::Fields() {
  return engine::FieldTable()
      .Add("side", &CactusBlock::side_)
      .Add("top", &CactusBlock::top_)
      .Add("bottom", &CactusBlock::bottom_)
      .AddOpaque("_side", "TexCoords")
      .AddOpaque("_top", "TexCoords")
      .AddOpaque("_bottom", "TexCoords")
      .Inherit(Block::Fields());
}

}  // namespace blocks
