#pragma once
#include <algorithm>
#include <cstdint>

#include "world/Chunk.h"
#include "world/LightMap.h"
#include "world/Map2D.h"
#include "world/Map3D.h"
#include "world/Vector3i.h"

namespace world {

// The sunlight field. Each column stores its sun height (one above its highest block); a cell at or above
// it is in direct sunlight and reads MAX_LIGHT, but only once heights exist for its chunk column.
// Below the sun height, light that spread sideways and down is stored like block light.
class SunLightMap {
 public:
  // Stored in 16 bits: the height is cut to its low 16 bits.
  void SetSunHeight(int32_t height, int32_t x, int32_t z) { rays_.Set(static_cast<int16_t>(height), x, z); }
  // 0 where none was stored.
  int32_t GetSunHeight(int32_t x, int32_t z) const { return rays_.Get(x, z); }

  // Raw stored values, for readers that take a whole chunk at a time; null when none.
  const Chunk2D<int16_t>* GetRayChunk(int32_t cx, int32_t cz) const { return rays_.GetChunk(cx, cz); }
  const Chunk3D<uint8_t>* GetLightChunk(const Vector3i& chunkPos) const { return lights_.GetChunk(chunkPos); }
  Chunk3D<uint8_t>* GetLightChunk(const Vector3i& chunkPos) { return lights_.GetChunk(chunkPos); }
  Chunk3D<uint8_t>& GetLightChunkInstance(const Vector3i& chunkPos) { return lights_.GetChunkInstance(chunkPos); }

  // False while the chunk column holds no sun heights at all.
  bool IsSunLight(const Vector3i& chunkPos, const Vector3i& localPos, int32_t worldY) const {
    const Chunk2D<int16_t>* column = rays_.GetChunk(chunkPos.x, chunkPos.z);
    return column && column->Get(localPos.x, localPos.z) <= worldY;
  }
  bool IsSunLight(int32_t x, int32_t y, int32_t z) const {
    return IsSunLight(Chunk::ToChunkPosition(x, y, z), Chunk::ToLocalPosition(x, y, z), y);
  }
  bool IsSunLight(const Vector3i& pos) const { return IsSunLight(pos.x, pos.y, pos.z); }

  // Never allocates.
  uint8_t GetLight(const Vector3i& chunkPos, const Vector3i& localPos, int32_t worldY) const {
    if (IsSunLight(chunkPos, localPos, worldY)) return LightMap::MAX_LIGHT;
    const Chunk3D<uint8_t>* chunk = lights_.GetChunk(chunkPos);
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
    Chunk3D<uint8_t>& chunk = lights_.GetChunkInstance(chunkPos);
    if (chunk.Get(local) >= light) return false;
    chunk.Set(light, local);
    return true;
  }
  bool SetMaxLight(uint8_t light, const Vector3i& pos) { return SetMaxLight(light, pos.x, pos.y, pos.z); }

  // Stores light whether or not the cell is in direct sunlight.
  void SetLight(uint8_t light, int32_t x, int32_t y, int32_t z) { lights_.Set(light, x, y, z); }
  void SetLight(uint8_t light, const Vector3i& pos) { SetLight(light, pos.x, pos.y, pos.z); }
  void SetLight(uint8_t light, const Vector3i& chunkPos, const Vector3i& localPos) {
    lights_.GetChunkInstance(chunkPos).Set(light, localPos);
  }

 private:
  Map2D<int16_t> rays_;
  Map3D<uint8_t> lights_;
};

}  // namespace world
