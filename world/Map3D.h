/*
 * Stores one value per world cell by splitting each position into a chunk position and a local
 * one. Writes go through GetChunkInstance, which creates the chunk, while reads use GetChunk and
 * fall back to the default value.
 */
#pragma once
#include <cstdint>

#include "world/Chunk3D.h"
#include "world/List3D.h"
#include "world/Vector3i.h"

namespace world {

// A sparse field over all world cells, stored in 16×16×16 chunks created on first write.
template <class T>
class Map3D {
 public:
  Map3D() = default;
  explicit Map3D(T defaultValue) : defaultValue_(defaultValue) {}

  void Set(T val, int32_t x, int32_t y, int32_t z) {
    // The shift rounds down and the mask stays non-negative, so negative cells work too: x = 17 is
    // chunk 1, local 1, and x = -1 is chunk -1, local 15.
    GetChunkInstance(x >> kBits, y >> kBits, z >> kBits).Set(val, x & kMask, y & kMask, z & kMask);
  }
  void Set(T val, const Vector3i& pos) { Set(val, pos.x, pos.y, pos.z); }
  // defaultValue where no chunk exists; never allocates.
  T Get(int32_t x, int32_t y, int32_t z) const {
    const Chunk3D<T>* chunk = GetChunk(x >> kBits, y >> kBits, z >> kBits);
    return chunk ? chunk->Get(x & kMask, y & kMask, z & kMask) : defaultValue_;
  }
  T Get(const Vector3i& pos) const { return Get(pos.x, pos.y, pos.z); }

  // Chunk coordinates.
  Chunk3D<T>& GetChunkInstance(int32_t cx, int32_t cy, int32_t cz) { return chunks_.GetInstance(cx, cy, cz); }
  Chunk3D<T>& GetChunkInstance(const Vector3i& chunkPos) { return chunks_.GetInstance(chunkPos); }
  Chunk3D<T>* GetChunk(int32_t cx, int32_t cy, int32_t cz) { return chunks_.SafeGet(cx, cy, cz); }
  Chunk3D<T>* GetChunk(const Vector3i& chunkPos) { return chunks_.SafeGet(chunkPos); }
  const Chunk3D<T>* GetChunk(int32_t cx, int32_t cy, int32_t cz) const { return chunks_.SafeGet(cx, cy, cz); }
  const Chunk3D<T>* GetChunk(const Vector3i& chunkPos) const { return chunks_.SafeGet(chunkPos); }

  T GetDefaultValue() const { return defaultValue_; }

 private:
  static constexpr int kBits = Chunk3D<T>::SIZE_BITS;
  static constexpr int32_t kMask = Chunk3D<T>::SIZE - 1;

  // Holds a slot for each position in the bounding box, so chunks far apart cost pointers for the
  // gap between them.
  List3D<Chunk3D<T>> chunks_;
  // Not handed to new chunks, which are default-constructed.
  T defaultValue_{};
};

}  // namespace world
