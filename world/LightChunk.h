#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/GridIndexError.h"
#include "world/Vector3i.h"

namespace world {

// One light level (0..15) per cell of a 16×16×16 chunk, two cells to a byte, all zero at creation.
class LightChunk {
 public:
  static constexpr int SIZE_BITS = 4;
  static constexpr int SIZE = 1 << SIZE_BITS;
  static constexpr uint8_t kMaxValue = 15;

  // Each component in 0..15, else GridIndexError.
  uint8_t Get(int x, int y, int z) const {
    Check(x, y, z);
    return Unpack(Row(y, z), x);
  }
  uint8_t Get(const Vector3i& pos) const { return Get(pos.x, pos.y, pos.z); }
  // Above 15 is stored as 15.
  void Set(uint8_t val, int x, int y, int z) {
    Check(x, y, z);
    SetUnchecked(val, x, y, z);
  }
  void Set(uint8_t val, const Vector3i& pos) { Set(val, pos.x, pos.y, pos.z); }
  // Unchecked, for the light floods' inner cells.
  uint8_t GetUnchecked(int x, int y, int z) const { return Unpack(Row(y, z), x); }
  void SetUnchecked(uint8_t val, int x, int y, int z) {
    uint8_t& pair = nibbles_[Offset(x, y, z)];
    const int shift = (x & 1) * 4;
    pair = static_cast<uint8_t>((pair & ~(0xF << shift)) | (val < kMaxValue ? val : kMaxValue) << shift);
  }
  // The 16 cells x = 0..15 of row (y, z) in 8 bytes, cell x in byte x / 2, the even x in the low half. Unchecked:
  // the mesher's inner loops read through it.
  const uint8_t* Row(int y, int z) const { return &nibbles_[Offset(0, y, z)]; }
  static uint8_t Unpack(const uint8_t* row, int x) { return (row[x >> 1] >> ((x & 1) * 4)) & 0xF; }

 private:
  static size_t Offset(int x, int y, int z) {
    return static_cast<size_t>(((z << (2 * SIZE_BITS)) | (y << SIZE_BITS) | x) >> 1);
  }
  static void Check(int x, int y, int z) {
    if (((x | y | z) & ~(SIZE - 1)) != 0) [[unlikely]]
      GridIndexError::Throw("LightChunk", {x, y, z});
  }

  std::array<uint8_t, SIZE * SIZE * SIZE / 2> nibbles_{};
};

}  // namespace world
