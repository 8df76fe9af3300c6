#pragma once
#include <algorithm>
#include <cstdint>

#include "world/Chunk.h"
#include "world/Chunk2D.h"
#include "world/LightChunk.h"
#include "world/LightMap.h"
#include "world/SparseList2D.h"
#include "world/SparseList3D.h"
#include "world/Vector3i.h"

namespace world {

// The sunlight field. Each column stores its sun height (one above its highest block); a cell at or above
// it is in direct sunlight and reads MAX_LIGHT, but only once heights exist for its chunk column.
// Below the sun height, light that spread sideways and down is stored like block light.
class SunLightMap {
 public:
  // Stored in 16 bits: the height is cut to its low 16 bits.
  void SetSunHeight(int32_t height, int32_t x, int32_t z) {
    rays_.GetInstance(x >> kRayBits, z >> kRayBits).Set(static_cast<int16_t>(height), x & kRayMask, z & kRayMask);
  }
  // 0 where none was stored.
  int32_t GetSunHeight(int32_t x, int32_t z) const {
    const Chunk2D<int16_t>* column = rays_.SafeGet(x >> kRayBits, z >> kRayBits);
    return column ? column->Get(x & kRayMask, z & kRayMask) : 0;
  }

  // Raw stored values, for readers that take a whole chunk at a time; null when none.
  const Chunk2D<int16_t>* GetRayChunk(int32_t cx, int32_t cz) const { return rays_.SafeGet(cx, cz); }
  const LightChunk* GetLightChunk(const Vector3i& chunkPos) const { return lights_.SafeGet(chunkPos); }
  LightChunk* GetLightChunk(const Vector3i& chunkPos) { return lights_.SafeGet(chunkPos); }
  LightChunk& GetLightChunkInstance(const Vector3i& chunkPos) { return lights_.GetInstance(chunkPos); }
  const SparseList2D<Chunk2D<int16_t>>& GetRayChunks() const { return rays_; }
  const SparseList3D<LightChunk>& GetLightChunks() const { return lights_; }

  // False while the chunk column holds no sun heights at all.
  bool IsSunLight(const Vector3i& chunkPos, const Vector3i& localPos, int32_t worldY) const {
    const Chunk2D<int16_t>* column = rays_.SafeGet(chunkPos.x, chunkPos.z);
    return column && column->Get(localPos.x, localPos.z) <= worldY;
  }
  bool IsSunLight(int32_t x, int32_t y, int32_t z) const {
    return IsSunLight(Chunk::ToChunkPosition(x, y, z), Chunk::ToLocalPosition(x, y, z), y);
  }
  bool IsSunLight(const Vector3i& pos) const { return IsSunLight(pos.x, pos.y, pos.z); }

  // Never allocates.
  uint8_t GetLight(const Vector3i& chunkPos, const Vector3i& localPos, int32_t worldY) const {
    if (IsSunLight(chunkPos, localPos, worldY)) return LightMap::MAX_LIGHT;
    const LightChunk* chunk = lights_.SafeGet(chunkPos);
    return chunk ? std::max(LightMap::MIN_LIGHT, chunk->Get(localPos)) : LightMap::MIN_LIGHT;
  }
  uint8_t GetLight(int32_t x, int32_t y, int32_t z) const {
    return GetLight(Chunk::ToChunkPosition(x, y, z), Chunk::ToLocalPosition(x, y, z), y);
  }
  uint8_t GetLight(const Vector3i& pos) const { return GetLight(pos.x, pos.y, pos.z); }

  // False without change in direct sunlight; else raises the stored value like LightMap::SetMaxLight.
  bool SetMaxLight(uint8_t light, int32_t x, int32_t y, int32_t z) {
    const Vector3i chunkPos = Chunk::ToChunkPosition(x, y, z);
    const Vector3i local = Chunk::ToLocalPosition(x, y, z);
    if (IsSunLight(chunkPos, local, y)) return false;
    LightChunk& chunk = lights_.GetInstance(chunkPos);
    if (chunk.Get(local) >= std::min(light, LightMap::MAX_LIGHT)) return false;
    chunk.Set(light, local);
    return true;
  }
  bool SetMaxLight(uint8_t light, const Vector3i& pos) { return SetMaxLight(light, pos.x, pos.y, pos.z); }

  // Stores light whether or not the cell is in direct sunlight.
  void SetLight(uint8_t light, int32_t x, int32_t y, int32_t z) {
    SetLight(light, Chunk::ToChunkPosition(x, y, z), Chunk::ToLocalPosition(x, y, z));
  }
  void SetLight(uint8_t light, const Vector3i& pos) { SetLight(light, pos.x, pos.y, pos.z); }
  void SetLight(uint8_t light, const Vector3i& chunkPos, const Vector3i& localPos) {
    lights_.GetInstance(chunkPos).Set(light, localPos);
  }

 private:
  static constexpr int kRayBits = Chunk2D<int16_t>::SIZE_BITS;
  static constexpr int32_t kRayMask = Chunk2D<int16_t>::SIZE - 1;

  SparseList2D<Chunk2D<int16_t>> rays_;
  SparseList3D<LightChunk> lights_;
};

}  // namespace world
