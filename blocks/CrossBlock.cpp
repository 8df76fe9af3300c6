/*
 * Derives one texture quad from the tile number in Init and forwards both kinds of mesh building
 * to render::CrossBuilder. The quad stays zeroed until Init has run, so Init comes before any use
 * of GetFaceUV.
 */
#include "blocks/CrossBlock.h"

#include "render/CrossBuilder.h"

namespace blocks {

void CrossBlock::Init(const BlockSet& blockSet) {
  Block::Init(blockSet);
  faceUV_ = ToTexCoords(face_);
}

void CrossBlock::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                       render::MeshBuilder& mesh, bool onlyLight) const {
  render::CrossBuilder::Build(localPos, worldPos, map, mesh, onlyLight);
}

render::MeshBuilder CrossBlock::Build() const { return render::CrossBuilder::Build(*this); }

engine::FieldTable CrossBlock::Fields() {
  return engine::FieldTable().Add("face", &CrossBlock::face_).AddOpaque("_face", "TexCoords").Inherit(Block::Fields());
}

}  // namespace blocks
