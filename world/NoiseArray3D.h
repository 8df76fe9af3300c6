#pragma once
#include <array>
#include <cstdint>

#include "world/PerlinNoise3D.h"
#include "world/Vector3i.h"

namespace world {

// The 3D noise of one chunk plus a one-cell margin (18×18×18 cells), sampled every 4 cells and filled in
// between by trilinear interpolation. Cell [i, j, k] holds the field at offset + (i, j, k).
class NoiseArray3D {
 public:
  static constexpr int32_t step = 4;
  static constexpr int32_t SIZE = 18;

  explicit NoiseArray3D(float scale) : noise_(scale) {}

  // Fills the cache for the chunk area starting at offset; allocates nothing.
  void GenerateNoise(int32_t ox, int32_t oy, int32_t oz);
  void GenerateNoise(const Vector3i& offset) { GenerateNoise(offset.x, offset.y, offset.z); }

  // The cached value for world cell pos; valid from offset - 1 to offset + 16 on each axis.
  float GetNoise(int32_t x, int32_t y, int32_t z) const {
    return map_[x - offset_.x + 1][y - offset_.y + 1][z - offset_.z + 1];
  }
  float GetNoise(const Vector3i& pos) const { return GetNoise(pos.x, pos.y, pos.z); }

  const PerlinNoise3D& GetPerlinNoise() const { return noise_; }
  const Vector3i& GetOffset() const { return offset_; }

 private:
  PerlinNoise3D noise_;
  std::array<std::array<std::array<float, SIZE>, SIZE>, SIZE> map_{};  // [x][y][z]
  Vector3i offset_;
};

}  // namespace world
