#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "world/Chunk.h"
#include "world/Chunk2D.h"
#include "world/LightChunk.h"
#include "world/LightComputerUtils.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/SunLightMap.h"
#include "world/Vector3i.h"

namespace world {

// What the block-light and sunlight floods share: access to a cell and its six neighbours in either light
// map, and the breadth-first spreading.
class LightFlood {
 public:
  static constexpr uint8_t kMinLight = LightMap::MIN_LIGHT;
  static constexpr uint8_t kMaxLight = LightMap::MAX_LIGHT;

  // A centre cell and its neighbours (offsets d), through the world maps: any centre.
  template <class Lights>
  class WorldCells {
   public:
    WorldCells(Map& map, Lights& lights, const Vector3i& centre) : map_(map), lights_(lights), centre_(centre) {}
    BlockData Cell(const Vector3i& d) const { return map_.GetBlock(centre_ + d); }
    bool IsSunLight(const Vector3i& d) const { return lights_.IsSunLight(centre_ + d); }
    uint8_t Light(const Vector3i& d) const { return lights_.GetLight(centre_ + d); }
    void SetLight(uint8_t light, const Vector3i& d) { lights_.SetLight(light, centre_ + d); }
    bool RaiseLight(uint8_t light, const Vector3i& d) { return lights_.SetMaxLight(light, centre_ + d); }

   private:
    Map& map_;
    Lights& lights_;
    Vector3i centre_;
  };

  // The same for a centre whose six neighbours lie in its own chunk: the chunk's cells and values are looked up
  // once instead of once per neighbour. Reads and writes mean what they mean in the light maps.
  template <class Lights>
  class ChunkCells {
   public:
    ChunkCells(Map& map, Lights& lights, const Vector3i& centre)
        : lights_(lights),
          chunkPos_(Chunk::ToChunkPosition(centre)),
          local_(Chunk::ToLocalPosition(centre)),
          y_(centre.y),
          cells_(map.GetChunk(chunkPos_)),
          values_(Values(lights, chunkPos_)),
          rays_(Rays(lights, chunkPos_)) {}
    BlockData Cell(const Vector3i& d) const { return cells_ ? cells_->GetBlock(local_ + d) : BlockData(); }
    bool IsSunLight(const Vector3i& d) const { return rays_ && rays_->Row(local_.z + d.z)[local_.x + d.x] <= y_ + d.y; }
    uint8_t Light(const Vector3i& d) const {
      if (IsSunLight(d)) return kMaxLight;
      return values_ ? std::max(kMinLight, Value(*values_, d)) : kMinLight;
    }
    void SetLight(uint8_t light, const Vector3i& d) { SetValue(ValuesInstance(), light, d); }
    bool RaiseLight(uint8_t light, const Vector3i& d) {
      if (IsSunLight(d)) return false;
      LightChunk& values = ValuesInstance();
      if (Value(values, d) >= std::min(light, kMaxLight)) return false;
      SetValue(values, light, d);
      return true;
    }

   private:
    static LightChunk* Values(LightMap& lights, const Vector3i& chunkPos) { return lights.GetChunk(chunkPos); }
    static LightChunk* Values(SunLightMap& lights, const Vector3i& chunkPos) {
      return lights.GetLightChunk(chunkPos);
    }
    static const Chunk2D<int16_t>* Rays(LightMap&, const Vector3i&) { return nullptr; }
    static const Chunk2D<int16_t>* Rays(SunLightMap& lights, const Vector3i& chunkPos) {
      return lights.GetRayChunk(chunkPos.x, chunkPos.z);
    }
    // The centre is at least one cell inside its chunk, so its neighbours need no bounds check.
    uint8_t Value(const LightChunk& values, const Vector3i& d) const {
      return values.GetUnchecked(local_.x + d.x, local_.y + d.y, local_.z + d.z);
    }
    void SetValue(LightChunk& values, uint8_t light, const Vector3i& d) const {
      values.SetUnchecked(light, local_.x + d.x, local_.y + d.y, local_.z + d.z);
    }
    // Created on first write only, as the light maps do.
    LightChunk& ValuesInstance() {
      if (!values_) {
        if constexpr (std::is_same_v<Lights, SunLightMap>)
          values_ = &lights_.GetLightChunkInstance(chunkPos_);
        else
          values_ = &lights_.GetChunkInstance(chunkPos_);
      }
      return *values_;
    }

    Lights& lights_;
    Vector3i chunkPos_;
    Vector3i local_;
    int32_t y_;
    const Chunk* cells_;
    LightChunk* values_;
    const Chunk2D<int16_t>* rays_;
  };

  // Calls fn with the cells around pos (WorldCells or ChunkCells, whichever holds all six neighbours).
  template <class Lights, class Fn>
  static void Around(Map& map, Lights& lights, const Vector3i& pos, Fn&& fn) {
    const Vector3i local = Chunk::ToLocalPosition(pos);
    const bool inside = local.x > 0 && local.x < Chunk::SIZE_X - 1 && local.y > 0 && local.y < Chunk::SIZE_Y - 1 &&
                        local.z > 0 && local.z < Chunk::SIZE_Z - 1;
    if (inside) {
      ChunkCells<Lights> cells(map, lights, pos);
      fn(cells);
    } else {
      WorldCells<Lights> cells(map, lights, pos);
      fn(cells);
    }
  }

  // For each cell of list (which grows while this runs): unless it lies below the floor or canSpread says no,
  // raises its see-through neighbours to its light minus the step loss and queues those it raised; marks
  // the meshes of non-empty neighbours. canSpread(p) runs after the light test, as it may cost more.
  template <class Lights, class CanSpread>
  static void Spread(Map& map, Lights& lights, std::vector<Vector3i>& list, CanSpread canSpread) {
    for (size_t i = 0; i < list.size(); ++i) {
      const Vector3i p = list[i];
      if (p.y < 0) continue;
      Around(map, lights, p, [&](auto& cells) {
        const int light = cells.Light(Vector3i::zero) - LightComputerUtils::GetLightStep(cells.Cell(Vector3i::zero));
        if (light <= kMinLight || !canSpread(p)) return;
        for (const Vector3i& d : Vector3i::directions) {
          const BlockData cell = cells.Cell(d);
          if (cell.IsAlpha() && cells.RaiseLight(static_cast<uint8_t>(light), d)) list.push_back(p + d);
          if (!cell.IsEmpty()) LightComputerUtils::SetLightDirty(map, p + d);
        }
      });
    }
  }
};

}  // namespace world
