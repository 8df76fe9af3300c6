#pragma once
#include <array>
#include <bit>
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
    return GetUnchecked(x, y, z);
  }
  uint8_t Get(const Vector3i& pos) const { return Get(pos.x, pos.y, pos.z); }
  // Above 15 is stored as 15.
  void Set(uint8_t val, int x, int y, int z) {
    Check(x, y, z);
    SetUnchecked(val, x, y, z);
  }
  void Set(uint8_t val, const Vector3i& pos) { Set(val, pos.x, pos.y, pos.z); }
  // Unchecked, for the light floods' inner cells.
  uint8_t GetUnchecked(int x, int y, int z) const { return (rows_[RowIndex(y, z)] >> (x * 4)) & 0xF; }
  void SetUnchecked(uint8_t val, int x, int y, int z) {
    uint64_t& row = rows_[RowIndex(y, z)];
    const int shift = x * 4;
    row = (row & ~(uint64_t{0xF} << shift)) | uint64_t{val < kMaxValue ? val : kMaxValue} << shift;
  }
  // The 16 cells x = 0..15 of row (y, z) in 8 bytes, cell x in byte x / 2, the even x in the low half. Unchecked:
  // the mesher's inner loops read through it.
  const uint8_t* Row(int y, int z) const { return reinterpret_cast<const uint8_t*>(&rows_[RowIndex(y, z)]); }

 private:
  // A row is one 64-bit word, cell x in bits 4x..4x+3, which on a little-endian machine is the byte order Row
  // promises; written as words, the light does not alias the pointers a flood holds, so they stay in registers.
  static_assert(std::endian::native == std::endian::little);
  static size_t RowIndex(int y, int z) { return static_cast<size_t>((z << SIZE_BITS) | y); }
  static void Check(int x, int y, int z) {
    if (((x | y | z) & ~(SIZE - 1)) != 0) [[unlikely]]
      GridIndexError::Throw("LightChunk", {x, y, z});
  }

  std::array<uint64_t, SIZE * SIZE> rows_{};
};

}  // namespace world
