#pragma once
#include <array>
#include <cstddef>

#include "world/GridIndexError.h"
#include "world/Vector3i.h"

namespace world {

// A fixed 16×16×16 block of cells indexed [z, y, x], all zero at creation.
template <class T>
class Chunk3D {
 public:
  static constexpr int SIZE_BITS = 4;
  static constexpr int SIZE = 1 << SIZE_BITS;

  // Each component in 0..15, else GridIndexError.
  T Get(int x, int y, int z) const { return chunk_[Index(x, y, z)]; }
  T Get(const Vector3i& pos) const { return Get(pos.x, pos.y, pos.z); }
  void Set(T val, int x, int y, int z) { chunk_[Index(x, y, z)] = val; }
  void Set(T val, const Vector3i& pos) { Set(val, pos.x, pos.y, pos.z); }
  // The 16 cells x = 0..15 of row (y, z), contiguous. Unchecked: the mesher's and the light floods' inner loops
  // go through it.
  const T* Row(int y, int z) const { return &chunk_[Offset(0, y, z)]; }
  T* Row(int y, int z) { return &chunk_[Offset(0, y, z)]; }

 private:
  static size_t Offset(int x, int y, int z) {
    return static_cast<size_t>((z << (2 * SIZE_BITS)) | (y << SIZE_BITS) | x);
  }
  static size_t Index(int x, int y, int z) {
    if (((x | y | z) & ~(SIZE - 1)) != 0) [[unlikely]]
      GridIndexError::Throw("Chunk3D", {x, y, z});
    return Offset(x, y, z);
  }

  std::array<T, SIZE * SIZE * SIZE> chunk_{};
};

}  // namespace world
