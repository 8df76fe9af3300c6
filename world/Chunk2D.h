#pragma once
#include <array>
#include <cassert>
#include <cstddef>

namespace world {

// A fixed 16×16 block of cells indexed [z, x], all zero at creation.
template <class T>
class Chunk2D {
 public:
  static constexpr int SIZE_BITS = 4;
  static constexpr int SIZE = 1 << SIZE_BITS;

  // 0 <= x, z < 16.
  T Get(int x, int z) const { return chunk_[Index(x, z)]; }
  void Set(T val, int x, int z) { chunk_[Index(x, z)] = val; }
  // The 16 cells x = 0..15 of row z, contiguous.
  const T* Row(int z) const { return &chunk_[Index(0, z)]; }

 private:
  static size_t Index(int x, int z) {
    assert(x >= 0 && x < SIZE && z >= 0 && z < SIZE);
    return static_cast<size_t>((z << SIZE_BITS) | x);
  }

  std::array<T, SIZE * SIZE> chunk_{};
};

}  // namespace world
