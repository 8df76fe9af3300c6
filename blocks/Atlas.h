#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Rect.h"

namespace blocks {

// One texture sheet cut into width x height equal square tiles; tile 0 is the bottom-left one,
// indices run left to right along a row and rows run upward.
class Atlas : public engine::Object {
 public:
  static constexpr int32_t kDefaultTiles = 16;
  // Tiles along a side: one pixel each on the largest texture.
  static constexpr int32_t kMaxTiles = engine::Texture::kMaxSide;

  const std::shared_ptr<engine::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }
  // Tile counts are at least 1; smaller values are raised to 1.
  int32_t GetWidth() const { return width_; }
  void SetWidth(int32_t width) { width_ = std::max<int32_t>(1, width); }
  int32_t GetHeight() const { return height_; }
  void SetHeight(int32_t height) { height_ = std::max<int32_t>(1, height); }
  bool IsAlpha() const { return alpha_; }
  void SetAlpha(bool alpha) { alpha_ = alpha; }

  // The material's main texture; null without a material.
  std::shared_ptr<engine::Texture> GetTexture() const;
  // The texture-space rectangle of tile `pos` (origin bottom left); not limited to the atlas's tiles.
  engine::Rect ToRect(int pos) const;
  // The material's name, or "Null".
  std::string ToString() const;

  static engine::FieldTable Fields();

 private:
  std::shared_ptr<engine::Material> material_;
  int32_t width_ = kDefaultTiles;
  int32_t height_ = kDefaultTiles;
  bool alpha_ = false;
};

}  // namespace blocks
