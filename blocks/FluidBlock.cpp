#include "blocks/FluidBlock.h"

namespace blocks {

void FluidBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  texCoords_ = ToTexCoords(face_);
}

// Shape builders come with the chunk mesher; until then a liquid adds nothing.
void FluidBlock::Build(const world::Vector3i&, const world::Vector3i&, const world::Map&, render::MeshBuilder&,
                       bool) const {}

std::shared_ptr<render::MeshBuilder> FluidBlock::Build() const { return nullptr; }

engine::FieldTable FluidBlock::Fields() {
  return engine::FieldTable()
      .Add("face", &FluidBlock::face_)
      .AddOpaque("texCoords", "TexCoords")
      .Inherit(Block::Fields());
}

}  // namespace blocks
