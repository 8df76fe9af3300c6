#pragma once
#include <algorithm>
#include <cstdint>

#include "world/Chunk.h"
#include "world/LightChunk.h"
#include "world/SparseList3D.h"
#include "world/Vector3i.h"

namespace world {

// The block-light field: one level per world cell, stored sparsely in 16×16×16 chunks of 4-bit levels.
// A stored 0 means never lit and reads as MIN_LIGHT, so no read returns less than 1; above MAX_LIGHT is stored as
// MAX_LIGHT.
class LightMap {
 public:
  static constexpr uint8_t MIN_LIGHT = 1;
  static constexpr uint8_t MAX_LIGHT = LightChunk::kMaxValue;

  // Never allocates.
  uint8_t GetLight(int32_t x, int32_t y, int32_t z) const {
    return GetLight(Chunk::ToChunkPosition(x, y, z), Chunk::ToLocalPosition(x, y, z));
  }
  uint8_t GetLight(const Vector3i& pos) const { return GetLight(pos.x, pos.y, pos.z); }
  // Chunk form, for readers that already split the position; never allocates either, so a const map reads it.
  uint8_t GetLight(const Vector3i& chunkPos, const Vector3i& localPos) const {
    const LightChunk* chunk = chunks_.SafeGet(chunkPos);
    return chunk ? std::max(MIN_LIGHT, chunk->Get(localPos)) : MIN_LIGHT;
  }

  // Raw stored values of a chunk (0 = never lit); null when none.
  const LightChunk* GetChunk(const Vector3i& chunkPos) const { return chunks_.SafeGet(chunkPos); }
  LightChunk* GetChunk(const Vector3i& chunkPos) { return chunks_.SafeGet(chunkPos); }
  LightChunk& GetChunkInstance(const Vector3i& chunkPos) { return chunks_.GetInstance(chunkPos); }
  const SparseList3D<LightChunk>& GetChunks() const { return chunks_; }

  void SetLight(uint8_t light, int32_t x, int32_t y, int32_t z) {
    GetChunkInstance(Chunk::ToChunkPosition(x, y, z)).Set(light, Chunk::ToLocalPosition(x, y, z));
  }
  void SetLight(uint8_t light, const Vector3i& pos) { SetLight(light, pos.x, pos.y, pos.z); }

  // Raises the stored value to light; false when it already was at least light. Creates the chunk of values.
  bool SetMaxLight(uint8_t light, int32_t x, int32_t y, int32_t z) {
    LightChunk& chunk = GetChunkInstance(Chunk::ToChunkPosition(x, y, z));
    const Vector3i local = Chunk::ToLocalPosition(x, y, z);
    if (chunk.Get(local) >= std::min(light, MAX_LIGHT)) return false;
    chunk.Set(light, local);
    return true;
  }
  bool SetMaxLight(uint8_t light, const Vector3i& pos) { return SetMaxLight(light, pos.x, pos.y, pos.z); }

 private:
  SparseList3D<LightChunk> chunks_;
};

}  // namespace world
