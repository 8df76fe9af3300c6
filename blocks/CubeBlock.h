#pragma once
#include <array>
#include <cstdint>

#include "blocks/Block.h"
#include "blocks/CubeFace.h"
#include "world/BlockDirection.h"

namespace blocks {

// A full cube with one tile per face; it turns with the cell's facing.
class CubeBlock : public Block {
 public:
  void Init(const BlockSet& blockSet) override;
  engine::Rect GetPreviewFace() const override { return ToRect(front_); }
  void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
             render::MeshBuilder& mesh, bool onlyLight) const override;
  render::MeshBuilder Build() const override;
  bool IsSolid() const override { return true; }
  std::vector<Tile> GetTiles() const override {
    return {{"front", front_}, {"back", back_}, {"right", right_}, {"left", left_}, {"top", top_}, {"bottom", bottom_}};
  }

  // The quad drawn on world face `face` of a cube placed facing `dir`.
  const TexCoords& GetFaceUV(CubeFace face, world::BlockDirection dir) const {
    return texCoords_[static_cast<int>(TransformFace(face, dir))];
  }
  // Which of the block's own faces is seen on world face `face` when it is placed facing `dir`.
  static CubeFace TransformFace(CubeFace face, world::BlockDirection dir) {
    // Side faces as quarter turns clockwise seen from above, starting at Front.
    static constexpr CubeFace kByQuarter[] = {CubeFace::Front, CubeFace::Right, CubeFace::Back, CubeFace::Left};
    static constexpr int kQuarterOfFace[] = {0, 2, 1, 3};       // Front, Back, Right, Left
    static constexpr int kQuarterOfDirection[] = {0, 3, 2, 1};  // Z_PLUS, X_PLUS, Z_MINUS, X_MINUS
    if (face == CubeFace::Top || face == CubeFace::Bottom) return face;
    const int quarter = kQuarterOfFace[static_cast<int>(face)] + kQuarterOfDirection[static_cast<int>(dir)];
    return kByQuarter[quarter % 4];
  }

  static engine::FieldTable Fields();

 private:
  int32_t front_ = 0;
  int32_t back_ = 0;
  int32_t right_ = 0;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
  std::array<TexCoords, kCubeFaceCount> texCoords_{};  // by CubeFace, set by Init
};

}  // namespace blocks
