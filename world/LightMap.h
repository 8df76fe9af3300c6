#pragma once
#include <algorithm>
#include <cstdint>

#include "world/Chunk.h"
#include "world/Map3D.h"
#include "world/Vector3i.h"

namespace world {

// The block-light field: one level per world cell, stored sparsely in 16×16×16 byte blocks.
// A stored 0 means never lit and reads as MIN_LIGHT, so no read returns less than 1.
class LightMap {
 public:
  static constexpr uint8_t MIN_LIGHT = 1;
  static constexpr uint8_t MAX_LIGHT = 15;

  // Never allocates.
  uint8_t GetLight(int32_t x, int32_t y, int32_t z) const { return std::max(MIN_LIGHT, lights_.Get(x, y, z)); }
  uint8_t GetLight(const Vector3i& pos) const { return GetLight(pos.x, pos.y, pos.z); }
  // Chunk form, for readers that already split the position; never allocates either, so a const map reads it.
  uint8_t GetLight(const Vector3i& chunkPos, const Vector3i& localPos) const {
    const Chunk3D<uint8_t>* chunk = lights_.GetChunk(chunkPos);
    return chunk ? std::max(MIN_LIGHT, chunk->Get(localPos)) : MIN_LIGHT;
  }

  // Raw stored values of a chunk (0 = never lit); null when none.
  const Chunk3D<uint8_t>* GetChunk(const Vector3i& chunkPos) const { return lights_.GetChunk(chunkPos); }
  Chunk3D<uint8_t>* GetChunk(const Vector3i& chunkPos) { return lights_.GetChunk(chunkPos); }
  Chunk3D<uint8_t>& GetChunkInstance(const Vector3i& chunkPos) { return lights_.GetChunkInstance(chunkPos); }

  void SetLight(uint8_t light, int32_t x, int32_t y, int32_t z) { lights_.Set(light, x, y, z); }
  void SetLight(uint8_t light, const Vector3i& pos) { SetLight(light, pos.x, pos.y, pos.z); }

  // Raises the stored value to light; false when it already was at least light. Creates the block of values.
  bool SetMaxLight(uint8_t light, int32_t x, int32_t y, int32_t z) {
    Chunk3D<uint8_t>& chunk = lights_.GetChunkInstance(Chunk::ToChunkPosition(x, y, z));
    const Vector3i local = Chunk::ToLocalPosition(x, y, z);
    if (chunk.Get(local) >= light) return false;
    chunk.Set(light, local);
    return true;
  }
  bool SetMaxLight(uint8_t light, const Vector3i& pos) { return SetMaxLight(light, pos.x, pos.y, pos.z); }

 private:
  Map3D<uint8_t> lights_;
};

}  // namespace world
