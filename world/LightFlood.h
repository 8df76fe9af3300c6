#pragma once
#include <algorithm>
#include <array>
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

  // The storage of the chunks one flood walks, found in the maps once per flood instead of once per cell, as the
  // maps find chunks by hash. Slots are picked by the low bits of the chunk position; a chunk's pointers stay
  // valid while the flood runs, as the maps never remove chunks.
  template <class Lights>
  class Chunks {
   public:
    struct Storage {
      Vector3i pos{kNoChunk, kNoChunk, kNoChunk};
      bool marked = false;  // its mesh was light-dirtied in this flood
      const Chunk* cells = nullptr;
      LightChunk* values = nullptr;
      const Chunk2D<int16_t>* rays = nullptr;
    };

    Chunks(Map& map, Lights& lights) : map_(map), lights_(lights) {}

    Storage& At(const Vector3i& chunkPos) {
      Storage& storage = slots_[Slot(chunkPos)];
      if (storage.pos != chunkPos) [[unlikely]]
        Load(storage, chunkPos);
      return storage;
    }

    // local must lie inside the chunk; worldY is the cell's world y.
    static BlockData Cell(const Storage& s, const Vector3i& local) {
      if (!s.cells) return {};
      // Most cells a flood meets are empty: those need no look-up in the palette.
      const BlockPalette::Cell cell = s.cells->GetCell(local);
      return cell == 0 ? BlockData() : s.cells->GetPalette().Decode(cell);
    }
    static bool IsSunLight(const Storage& s, const Vector3i& local, int32_t worldY) {
      return s.rays && s.rays->Row(local.z)[local.x] <= worldY;
    }
    static uint8_t Light(const Storage& s, const Vector3i& local, int32_t worldY) {
      if (IsSunLight(s, local, worldY)) return kMaxLight;
      return s.values ? std::max(kMinLight, s.values->GetUnchecked(local.x, local.y, local.z)) : kMinLight;
    }
    void SetLight(Storage& s, uint8_t light, const Vector3i& local) {
      ValuesInstance(s).SetUnchecked(light, local.x, local.y, local.z);
    }
    bool RaiseLight(Storage& s, uint8_t light, const Vector3i& local, int32_t worldY) {
      if (IsSunLight(s, local, worldY)) return false;
      LightChunk& values = ValuesInstance(s);
      if (values.GetUnchecked(local.x, local.y, local.z) >= std::min(light, kMaxLight)) return false;
      values.SetUnchecked(light, local.x, local.y, local.z);
      return true;
    }
    // Created on first write only, as the light maps do.
    LightChunk& ValuesInstance(Storage& s) {
      if (!s.values) [[unlikely]]
        CreateValues(s);
      return *s.values;
    }
    // As LightComputerUtils::SetLightDirty, each chunk once per flood.
    void SetLightDirty(const Vector3i& pos) {
      Chunk::ForEachChunkTouching(pos, [this](const Vector3i& chunkPos) {
        Storage& storage = At(chunkPos);
        if (storage.marked) return;
        storage.marked = true;
        if (storage.cells) LightComputerUtils::SetChunkLightDirty(*storage.cells);
      });
    }

   private:
    // No chunk has it: chunk positions are world positions shifted right by 4.
    static constexpr int32_t kNoChunk = INT32_MIN;
    // At least 3 a side, so a centre's chunk and those of its neighbours never share a slot.
    static constexpr int kSlotBits = 2;

    static size_t Slot(const Vector3i& chunkPos) {
      constexpr int32_t kMask = (1 << kSlotBits) - 1;
      return static_cast<size_t>((chunkPos.z & kMask) << (2 * kSlotBits) | (chunkPos.y & kMask) << kSlotBits |
                                 (chunkPos.x & kMask));
    }
    // Out of line, so that the hit path above stays small enough to inline.
    [[gnu::noinline]] void Load(Storage& storage, const Vector3i& chunkPos) const {
      if constexpr (std::is_same_v<Lights, SunLightMap>)
        storage = {chunkPos, false, map_.GetChunk(chunkPos), lights_.GetLightChunk(chunkPos),
                   lights_.GetRayChunk(chunkPos.x, chunkPos.z)};
      else
        storage = {chunkPos, false, map_.GetChunk(chunkPos), lights_.GetChunk(chunkPos), nullptr};
    }
    [[gnu::noinline]] void CreateValues(Storage& s) {
      if constexpr (std::is_same_v<Lights, SunLightMap>)
        s.values = &lights_.GetLightChunkInstance(s.pos);
      else
        s.values = &lights_.GetChunkInstance(s.pos);
    }

    Map& map_;
    Lights& lights_;
    std::array<Storage, size_t{1} << (3 * kSlotBits)> slots_;
  };

  // A centre cell and its neighbours (offsets d), each neighbour's chunk found again: any centre.
  template <class Lights>
  class WorldCells {
   public:
    WorldCells(Chunks<Lights>& chunks, const Vector3i& centre) : chunks_(chunks), centre_(centre) {}
    BlockData Cell(const Vector3i& d) const {
      const Vector3i p = centre_ + d;
      return Chunks<Lights>::Cell(StorageOf(p), Chunk::ToLocalPosition(p));
    }
    bool IsSunLight(const Vector3i& d) const {
      const Vector3i p = centre_ + d;
      return Chunks<Lights>::IsSunLight(StorageOf(p), Chunk::ToLocalPosition(p), p.y);
    }
    uint8_t Light(const Vector3i& d) const {
      const Vector3i p = centre_ + d;
      return Chunks<Lights>::Light(StorageOf(p), Chunk::ToLocalPosition(p), p.y);
    }
    void SetLight(uint8_t light, const Vector3i& d) {
      const Vector3i p = centre_ + d;
      chunks_.SetLight(StorageOf(p), light, Chunk::ToLocalPosition(p));
    }
    bool RaiseLight(uint8_t light, const Vector3i& d) {
      const Vector3i p = centre_ + d;
      return chunks_.RaiseLight(StorageOf(p), light, Chunk::ToLocalPosition(p), p.y);
    }

   private:
    typename Chunks<Lights>::Storage& StorageOf(const Vector3i& p) const {
      return chunks_.At(Chunk::ToChunkPosition(p));
    }

    Chunks<Lights>& chunks_;
    Vector3i centre_;
  };

  // The same for a centre whose six neighbours lie in its own chunk: the chunk is found once for all of them.
  template <class Lights>
  class ChunkCells {
   public:
    ChunkCells(Chunks<Lights>& chunks, const Vector3i& centre)
        : chunks_(chunks),
          storage_(chunks.At(Chunk::ToChunkPosition(centre))),
          local_(Chunk::ToLocalPosition(centre)),
          y_(centre.y) {}
    BlockData Cell(const Vector3i& d) const { return Chunks<Lights>::Cell(storage_, local_ + d); }
    bool IsSunLight(const Vector3i& d) const { return Chunks<Lights>::IsSunLight(storage_, local_ + d, y_ + d.y); }
    uint8_t Light(const Vector3i& d) const { return Chunks<Lights>::Light(storage_, local_ + d, y_ + d.y); }
    void SetLight(uint8_t light, const Vector3i& d) { chunks_.SetLight(storage_, light, local_ + d); }
    bool RaiseLight(uint8_t light, const Vector3i& d) {
      return chunks_.RaiseLight(storage_, light, local_ + d, y_ + d.y);
    }

   private:
    Chunks<Lights>& chunks_;
    typename Chunks<Lights>::Storage& storage_;
    Vector3i local_;
    int32_t y_;
  };

  // Calls fn with the cells around pos (WorldCells or ChunkCells, whichever holds all six neighbours).
  template <class Lights, class Fn>
  static void Around(Chunks<Lights>& chunks, const Vector3i& pos, Fn&& fn) {
    const Vector3i local = Chunk::ToLocalPosition(pos);
    const bool inside = local.x > 0 && local.x < Chunk::SIZE_X - 1 && local.y > 0 && local.y < Chunk::SIZE_Y - 1 &&
                        local.z > 0 && local.z < Chunk::SIZE_Z - 1;
    if (inside) {
      ChunkCells<Lights> cells(chunks, pos);
      fn(cells);
    } else {
      WorldCells<Lights> cells(chunks, pos);
      fn(cells);
    }
  }

  // For each cell of list (which grows while this runs): unless it lies below the floor or canSpread says no,
  // raises its see-through neighbours to its light minus the step loss and queues those it raised; marks
  // the meshes of non-empty neighbours. canSpread(p) runs after the light test, as it may cost more.
  template <class Lights, class CanSpread>
  static void Spread(Map& map, Lights& lights, std::vector<Vector3i>& list, CanSpread canSpread) {
    Chunks<Lights> chunks(map, lights);
    for (size_t i = 0; i < list.size(); ++i) {
      const Vector3i p = list[i];
      if (p.y < 0) continue;
      Around(chunks, p, [&](auto& cells) {
        const int light = cells.Light(Vector3i::zero) - LightComputerUtils::GetLightStep(cells.Cell(Vector3i::zero));
        if (light <= kMinLight || !canSpread(p)) return;
        for (const Vector3i& d : Vector3i::directions) {
          const BlockData cell = cells.Cell(d);
          if (cell.IsAlpha() && cells.RaiseLight(static_cast<uint8_t>(light), d)) list.push_back(p + d);
          if (!cell.IsEmpty()) chunks.SetLightDirty(p + d);
        }
      });
    }
  }
};

}  // namespace world
