#pragma once
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "world/BlockData.h"
#include "world/BlockPalette.h"
#include "world/Vector3i.h"

namespace render {
class ChunkRenderer;
}

namespace world {

class Map;

// A 16×16×16 box of cells at a chunk position, owned by its map. Cells are packed through the map's palette.
// World position to chunk position: arithmetic shift right by 4; to local position: AND 15.
class Chunk {
 public:
  static constexpr int SIZE_X_BITS = 4;
  static constexpr int SIZE_Y_BITS = 4;
  static constexpr int SIZE_Z_BITS = 4;
  static constexpr int SIZE_X = 1 << SIZE_X_BITS;
  static constexpr int SIZE_Y = 1 << SIZE_Y_BITS;
  static constexpr int SIZE_Z = 1 << SIZE_Z_BITS;

  Chunk(Map& map, const Vector3i& position);
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;

  static constexpr Vector3i ToChunkPosition(int32_t x, int32_t y, int32_t z) {
    return {x >> SIZE_X_BITS, y >> SIZE_Y_BITS, z >> SIZE_Z_BITS};
  }
  static constexpr Vector3i ToChunkPosition(const Vector3i& point) {
    return ToChunkPosition(point.x, point.y, point.z);
  }
  static constexpr Vector3i ToLocalPosition(int32_t x, int32_t y, int32_t z) {
    return {x & (SIZE_X - 1), y & (SIZE_Y - 1), z & (SIZE_Z - 1)};
  }
  static constexpr Vector3i ToLocalPosition(const Vector3i& point) {
    return ToLocalPosition(point.x, point.y, point.z);
  }
  static constexpr Vector3i ToWorldPosition(const Vector3i& chunkPosition, const Vector3i& localPosition) {
    return {WrappingAdd(WrappingShiftLeft(chunkPosition.x, SIZE_X_BITS), localPosition.x),
            WrappingAdd(WrappingShiftLeft(chunkPosition.y, SIZE_Y_BITS), localPosition.y),
            WrappingAdd(WrappingShiftLeft(chunkPosition.z, SIZE_Z_BITS), localPosition.z)};
  }
  static constexpr Vector3i ToWorldPosition(int32_t cx, int32_t cy, int32_t cz, int32_t lx, int32_t ly, int32_t lz) {
    return ToWorldPosition({cx, cy, cz}, {lx, ly, lz});
  }
  static constexpr bool IsCorrectLocalPosition(int32_t x, int32_t y, int32_t z) {
    return x >= 0 && x < SIZE_X && y >= 0 && y < SIZE_Y && z >= 0 && z < SIZE_Z;
  }
  static constexpr bool IsCorrectLocalPosition(const Vector3i& local) {
    return IsCorrectLocalPosition(local.x, local.y, local.z);
  }
  // Moves a local position that lies one chunk outside into the neighbour chunk; true when anything changed.
  // One step only: a local value below -16 or above 31 stays out of range.
  static bool FixCoords(Vector3i& chunk, Vector3i& local) {
    return FixCoords(chunk.x, chunk.y, chunk.z, local.x, local.y, local.z);
  }
  static bool FixCoords(int32_t& cx, int32_t& cy, int32_t& cz, int32_t& lx, int32_t& ly, int32_t& lz) {
    bool changed = false;
    changed |= FixAxis(cx, lx, SIZE_X);
    changed |= FixAxis(cy, ly, SIZE_Y);
    changed |= FixAxis(cz, lz, SIZE_Z);
    return changed;
  }

  // Calls fn with the chunk position of pos, then with each neighbour chunk whose face pos touches, in the
  // order -x, -y, -z, +x, +y, +z (at most three neighbours).
  template <class Fn>
  static void ForEachChunkTouching(const Vector3i& pos, Fn&& fn) {
    const Vector3i chunk = ToChunkPosition(pos);
    const Vector3i local = ToLocalPosition(pos);
    fn(chunk);
    if (local.x == 0) fn(chunk - Vector3i::right);
    if (local.y == 0) fn(chunk - Vector3i::up);
    if (local.z == 0) fn(chunk - Vector3i::forward);
    if (local.x == SIZE_X - 1) fn(chunk + Vector3i::right);
    if (local.y == SIZE_Y - 1) fn(chunk + Vector3i::up);
    if (local.z == SIZE_Z - 1) fn(chunk + Vector3i::forward);
  }

  // local must be inside the chunk. A block outside the map's block set is not stored.
  void SetBlock(const BlockData& block, int32_t x, int32_t y, int32_t z) {
    const std::optional<BlockPalette::Cell> cell = palette_->Encode(block);
    if (cell) SetCell(*cell, x, y, z);
  }
  void SetBlock(const BlockData& block, const Vector3i& local) { SetBlock(block, local.x, local.y, local.z); }
  void SetCell(BlockPalette::Cell cell, int32_t x, int32_t y, int32_t z) {
    cells_[Index(x, y, z)] = cell;
    ++stamp_;
    const auto inside = [](int32_t v, int32_t size) {
      return static_cast<uint32_t>(v - 1) < static_cast<uint32_t>(size - 2);
    };
    if (!inside(x, SIZE_X) || !inside(y, SIZE_Y) || !inside(z, SIZE_Z)) sideStamp_ = stamp_;
  }
  // For a new block set under the cells, which now name its blocks: those naming an index of `count` or above
  // become empty, and the stamps are renewed as for a write.
  void DropBlocksFrom(int count) {
    for (BlockPalette::Cell& cell : cells_)
      if (BlockPalette::IndexOf(cell) > count) cell = 0;
    sideStamp_ = ++stamp_;
  }
  BlockData GetBlock(int32_t x, int32_t y, int32_t z) const { return palette_->Decode(GetCell(x, y, z)); }
  BlockData GetBlock(const Vector3i& local) const { return GetBlock(local.x, local.y, local.z); }
  BlockPalette::Cell GetCell(int32_t x, int32_t y, int32_t z) const { return cells_[Index(x, y, z)]; }
  BlockPalette::Cell GetCell(const Vector3i& local) const { return GetCell(local.x, local.y, local.z); }
  // The 16 cells x = 0..15 of row (y, z), contiguous, for the mesher's row loops.
  const BlockPalette::Cell* CellRow(int32_t y, int32_t z) const { return &cells_[Index(0, y, z)]; }
  const BlockPalette& GetPalette() const { return *palette_; }

  // Renewed by every write to the cells and never shared by two chunks, so an unchanged stamp means unchanged cells.
  uint64_t GetStamp() const { return stamp_; }
  // The same for the cells on the chunk's six sides, the only ones a neighbour's mesh reads.
  uint64_t GetSideStamp() const { return sideStamp_; }

  Map& GetMap() const { return *map_; }
  const Vector3i& GetPosition() const { return position_; }

  // Null when the chunk has none, or when its renderer's object was destroyed or is being destroyed.
  render::ChunkRenderer* GetChunkRenderer() const;
  // The renderer, created when GetChunkRenderer has none. Needs a running engine: it creates a scene object.
  render::ChunkRenderer* GetChunkRendererInstance();

 private:
  static bool FixAxis(int32_t& chunk, int32_t& local, int32_t size) {
    bool changed = false;
    if (local < 0) {
      --chunk;
      local += size;
      changed = true;
    }
    if (local >= size) {
      ++chunk;
      local -= size;
      changed = true;
    }
    return changed;
  }
  // A chunk's first stamp: a serial number in the high half, the low half left to count four billion writes, so
  // the stamps of two chunks do not meet.
  static uint64_t FirstStamp() {
    static uint64_t chunks = 0;
    return ++chunks << 32;
  }
  static size_t Index(int32_t x, int32_t y, int32_t z) {
    assert(IsCorrectLocalPosition(x, y, z));
    return static_cast<size_t>((z << (SIZE_Y_BITS + SIZE_X_BITS)) | (y << SIZE_X_BITS) | x);
  }

  std::array<BlockPalette::Cell, SIZE_X * SIZE_Y * SIZE_Z> cells_{};  // [z][y][x]
  uint64_t stamp_ = FirstStamp();
  uint64_t sideStamp_ = stamp_;
  Map* map_;
  const BlockPalette* palette_;
  Vector3i position_;
  engine::Ref<render::ChunkRenderer> chunkRenderer_;
};

}  // namespace world
