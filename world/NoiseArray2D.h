#pragma once
#include <array>
#include <cstdint>

#include "world/PerlinNoise2D.h"
#include "world/Vector2i.h"

namespace world {

// The noise of one chunk column plus a one-cell margin (18×18 cells), sampled every 4 cells and filled
// in between by bilinear interpolation. Cell [i, j] holds the field at (offset.x + i, offset.y + j).
class NoiseArray2D {
 public:
  static constexpr int32_t step = 4;
  static constexpr int32_t SIZE = 18;

  explicit NoiseArray2D(float scale) : noise_(scale) {}

  NoiseArray2D& SetPersistence(float p) {
    noise_.SetPersistence(p);
    return *this;
  }
  NoiseArray2D& SetOctaves(int32_t n) {
    noise_.SetOctaves(n);
    return *this;
  }

  // Fills the cache for the area starting at offset; allocates nothing.
  void GenerateNoise(int32_t ox, int32_t oy);
  void GenerateNoise(const Vector2i& offset) { GenerateNoise(offset.x, offset.y); }

  // The cached value for world point (x, y); valid from offset - 1 to offset + 16 on each axis.
  float GetNoise(int32_t x, int32_t y) const { return map_[x - offset_.x + 1][y - offset_.y + 1]; }
  float GetNoise(const Vector2i& pos) const { return GetNoise(pos.x, pos.y); }

  const PerlinNoise2D& GetPerlinNoise() const { return noise_; }
  const Vector2i& GetOffset() const { return offset_; }

 private:
  PerlinNoise2D noise_;
  std::array<std::array<float, SIZE>, SIZE> map_{};  // [x][y]
  Vector2i offset_;
};

}  // namespace world
