/*
 * Computes the single quad shared by all faces of a liquid cube in Init and passes mesh building
 * on to render::FluidBuilder. A changed tile number reaches the quad only when Init runs again.
 */
#include "blocks/FluidBlock.h"

#include "render/FluidBuilder.h"

namespace blocks {

void FluidBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  texCoords_ = ToTexCoords(face_);
}

void FluidBlock::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                       render::MeshBuilder& mesh, bool onlyLight) const {
  render::FluidBuilder::Build(localPos, worldPos, map, mesh, onlyLight);
}

render::MeshBuilder FluidBlock::Build() const { return render::FluidBuilder::Build(*this); }

engine::FieldTable FluidBlock::Fields() {
  return engine::FieldTable()
      .Add("face", &FluidBlock::face_)
      .AddOpaque("texCoords", "TexCoords")
      .Inherit(Block::Fields());
}

}  // namespace blocks
