#pragma once
#include <cstdint>

#include "blocks/Block.h"

namespace blocks {

// Two crossed vertical planes showing one tile, for plants; nothing collides with it.
class CrossBlock : public Block {
 public:
  void Init(const BlockSet& blockSet) override;
  engine::Rect GetPreviewFace() const override { return ToRect(face_); }
  void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
             render::MeshBuilder& mesh, bool onlyLight) const override;
  render::MeshBuilder Build() const override;
  bool IsSolid() const override { return false; }
  std::vector<Tile> GetTiles() const override { return {{"face", face_}}; }

  const TexCoords& GetFaceUV() const { return faceUV_; }

  static engine::FieldTable Fields();

 private:
  int32_t face_ = 0;
  TexCoords faceUV_{};  // set by Init
};

}  // namespace blocks
