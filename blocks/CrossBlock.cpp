#include "blocks/CrossBlock.h"

namespace blocks {

void CrossBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  faceUV_ = ToTexCoords(face_);
}

// Shape builders come with the chunk mesher; until then a cross adds nothing.
void CrossBlock::Build(const world::Vector3i&, const world::Vector3i&, const world::Map&, render::MeshBuilder&,
                       bool) const {}

std::shared_ptr<render::MeshBuilder> CrossBlock::Build() const { return nullptr; }

engine::FieldTable CrossBlock::Fields() {
  return engine::FieldTable().Add("face", &CrossBlock::face_).AddOpaque("_face", "TexCoords").Inherit(Block::Fields());
}

}  // namespace blocks
