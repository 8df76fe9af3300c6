/*
 * Resolves six tile numbers into texture quads in Init and forwards mesh building to
 * render::CubeBuilder. GetFaceUV then picks among these quads after turning the face by the
 * block's direction.
 */
#include "blocks/CubeBlock.h"

#include "render/CubeBuilder.h"

namespace blocks {

void CubeBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  // The order must follow the CubeFace values, Front 0 to Bottom 5, because GetFaceUV uses the
  // face as the index.
  texCoords_ = {ToTexCoords(front_), ToTexCoords(back_), ToTexCoords(right_),
                ToTexCoords(left_),  ToTexCoords(top_),  ToTexCoords(bottom_)};
}

void CubeBlock::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                      render::MeshBuilder& mesh, bool onlyLight) const {
  render::CubeBuilder::Build(localPos, worldPos, map, mesh, onlyLight);
}

render::MeshBuilder CubeBlock::Build() const { return render::CubeBuilder::Build(*this); }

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
