#include "blocks/CubeBlock.h"

#include "render/CubeBuilder.h"

namespace blocks {

void CubeBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  texCoords_ = {ToTexCoords(front_), ToTexCoords(back_), ToTexCoords(right_),
                ToTexCoords(left_),  ToTexCoords(top_),  ToTexCoords(bottom_)};
}

void CubeBlock::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                      render::MeshBuilder& mesh, bool onlyLight) const {
  render::CubeBuilder::Build(localPos, worldPos, map, mesh, onlyLight);
}

render::MeshBuilder CubeBlock::Build() const { return render::CubeBuilder::Build(*this); }

CubeFace CubeBlock::TransformFace(CubeFace face, world::BlockDirection dir) {
  // Side faces as quarter turns clockwise seen from above, starting at Front.
  static constexpr CubeFace kByQuarter[] = {CubeFace::Front, CubeFace::Right, CubeFace::Back, CubeFace::Left};
  static constexpr int kQuarterOfFace[] = {0, 2, 1, 3};       // Front, Back, Right, Left
  static constexpr int kQuarterOfDirection[] = {0, 3, 2, 1};  // Z_PLUS, X_PLUS, Z_MINUS, X_MINUS
  if (face == CubeFace::Top || face == CubeFace::Bottom) return face;
  const int quarter = kQuarterOfFace[static_cast<int>(face)] + kQuarterOfDirection[static_cast<int>(dir)];
  return kByQuarter[quarter % 4];
}

engine::FieldTable CubeBlock::Fields() {
  return engine::FieldTable()
      .Add("front", &CubeBlock::front_)
      .Add("back", &CubeBlock::back_)
      .Add("right", &CubeBlock::right_)
      .Add("left", &CubeBlock::left_)
      .Add("top", &CubeBlock::top_)
      .Add("bottom", &CubeBlock::bottom_)
      .AddOpaque("texCoords", "TexCoords[]")
      .Inherit(Block::Fields());
}

}  // namespace blocks
