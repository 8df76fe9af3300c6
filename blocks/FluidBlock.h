#pragma once
#include <cstdint>

#include "blocks/Block.h"

namespace blocks {

// A full cube of liquid showing one tile on every face; the player swims in it instead of colliding.
class FluidBlock : public Block {
 public:
  void Init(const BlockSet& blockSet) override;
  engine::Rect GetPreviewFace() const override { return ToRect(face_); }
  void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
             render::MeshBuilder& mesh, bool onlyLight) const override;
  render::MeshBuilder Build() const override;
  bool IsSolid() const override { return false; }
  std::vector<Tile> GetTiles() const override { return {{"face", face_}}; }
  bool IsFluid() const override { return true; }

  const TexCoords& GetFaceUV() const { return texCoords_; }

  static engine::FieldTable Fields();

 private:
  int32_t face_ = 0;
  TexCoords texCoords_{};  // set by Init
};

}  // namespace blocks
