#pragma once
#include <array>
#include <cstddef>

#include "world/GridIndexError.h"

namespace world {

// A fixed 16×16 block of cells indexed [z, x], all zero at creation.
template <class T>
class Chunk2D {
 public:
  static constexpr int SIZE_BITS = 4;
  static constexpr int SIZE = 1 << SIZE_BITS;

  // 0 <= x, z < 16, else GridIndexError.
  T Get(int x, int z) const { return chunk_[Index(x, z)]; }
  void Set(T val, int x, int z) { chunk_[Index(x, z)] = val; }
  // The 16 cells x = 0..15 of row z, contiguous. Unchecked: the meshers' inner loops read through it.
  const T* Row(int z) const { return &chunk_[Offset(0, z)]; }

 private:
  static size_t Offset(int x, int z) { return static_cast<size_t>((z << SIZE_BITS) | x); }
  static size_t Index(int x, int z) {
    if (((x | z) & ~(SIZE - 1)) != 0) [[unlikely]]
      GridIndexError::Throw("Chunk2D", {x, z});
    return Offset(x, z);
  }

  std::array<T, SIZE * SIZE> chunk_{};
};

}  // namespace world
