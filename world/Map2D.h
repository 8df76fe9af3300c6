#pragma once
#include <cstdint>

#include "world/Chunk2D.h"
#include "world/List2D.h"
#include "world/Vector2i.h"

namespace world {

// A sparse field over all world columns (x, z) (a Vector2i's y is the z), stored in 16×16 chunks created on first
// write.
template <class T>
class Map2D {
 public:
  Map2D() = default;
  explicit Map2D(T defaultValue) : defaultValue_(defaultValue) {}

  void Set(T val, int32_t x, int32_t z) {
    GetChunkInstance(x >> Chunk2D<T>::SIZE_BITS, z >> Chunk2D<T>::SIZE_BITS).Set(val, x & kMask, z & kMask);
  }
  void Set(T val, const Vector2i& pos) { Set(val, pos.x, pos.y); }
  // defaultValue where no chunk exists; never allocates.
  T Get(int32_t x, int32_t z) const {
    const Chunk2D<T>* chunk = GetChunk(x >> Chunk2D<T>::SIZE_BITS, z >> Chunk2D<T>::SIZE_BITS);
    return chunk ? chunk->Get(x & kMask, z & kMask) : defaultValue_;
  }
  T Get(const Vector2i& pos) const { return Get(pos.x, pos.y); }

  Chunk2D<T>& GetChunkInstance(int32_t cx, int32_t cz) { return chunks_.GetInstance(cx, cz); }
  Chunk2D<T>* GetChunk(int32_t cx, int32_t cz) { return chunks_.SafeGet(cx, cz); }
  const Chunk2D<T>* GetChunk(int32_t cx, int32_t cz) const { return chunks_.SafeGet(cx, cz); }

  T GetDefaultValue() const { return defaultValue_; }

 private:
  static constexpr int32_t kMask = Chunk2D<T>::SIZE - 1;

  List2D<Chunk2D<T>> chunks_;
  T defaultValue_{};
};

}  // namespace world
