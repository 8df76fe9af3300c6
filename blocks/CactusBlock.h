#pragma once
#include <cstdint>

#include "blocks/Block.h"
#include "blocks/CubeFace.h"

namespace blocks {

// A cube whose four sides are pulled in, with one tile for the sides, one for the top and one for the bottom.
class CactusBlock : public Block {
 public:
  void Init(const BlockSet& blockSet) override;
  engine::Rect GetPreviewFace() const override { return ToRect(side_); }
  void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
             render::MeshBuilder& mesh, bool onlyLight) const override;
  render::MeshBuilder Build() const override;
  bool IsSolid() const override { return true; }
  std::vector<Tile> GetTiles() const override { return {{"side", side_}, {"top", top_}, {"bottom", bottom_}}; }

  // The quad of a face; null for a value that is no face.
  const TexCoords* GetFaceUV(CubeFace face) const;

  static engine::FieldTable Fields();

 private:
  int32_t side_ = 0;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
  TexCoords sideUV_{};  // the three quads are set by Init
  TexCoords topUV_{};
  TexCoords bottomUV_{};
};

}  // namespace blocks
