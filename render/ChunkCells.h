#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "render/MeshBuilder.h"
#include "world/BlockData.h"
#include "world/Chunk2D.h"
#include "world/LightChunk.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/Vector3i.h"

namespace blocks {
class Block;
}

namespace render {

// What the face tests and the corner light need to know about a cell's block.
enum CellFlag : uint16_t {
  kFilled = 1,        // holds a block
  kOpaque = 2,        // holds a block that is not alpha
  kCube = 4,          // a CubeBlock or a class derived from it
  kOpaqueCube = 8,    // such a cube that is not alpha
  kCactus = 16,       // a CactusBlock
  kFluid = 32,        // a FluidBlock
  kCross = 64,        // a CrossBlock
  kPlainCube = 128,   // exactly a CubeBlock: builds through CubeBuilder
  kPlainFluid = 256,  // exactly a FluidBlock: builds through FluidBuilder
};
inline constexpr int kCellFlagCount = 9;

// 0 for no block.
uint16_t CellFlagsOf(const blocks::Block* block);

// Light levels of one cell as the light maps report them, above MAX_LIGHT read as MAX_LIGHT.
struct LightLevels {
  uint8_t block;
  uint8_t sun;
};

// Both levels of a cell in one number, block level in the low byte and sun level in the high byte, so that one
// addition sums the levels of several cells for both fields (four cells of at most 15 never carry).
using PackedLight = uint16_t;
inline PackedLight PackLight(const LightLevels& levels) {
  constexpr uint8_t kMax = world::LightMap::MAX_LIGHT;
  return static_cast<PackedLight>(std::min(levels.block, kMax) | std::min(levels.sun, kMax) << 8);
}

// Reads cells straight from the map, one lookup per read: the reference reader. A cell is named by its
// world position.
class MapCells {
 public:
  using Cell = world::Vector3i;

  explicit MapCells(const world::Map& map) : map_(map) {}
  Cell At(const world::Vector3i& pos) const { return pos; }
  static Cell Step(const Cell& cell, const world::Vector3i& d) { return cell + d; }
  world::BlockData GetCell(const world::Vector3i& pos) const { return map_.GetBlock(pos); }
  uint16_t GetFlags(const Cell& cell) const { return CellFlagsOf(map_.GetBlock(cell).block); }
  LightLevels GetLight(const Cell& cell) const;
  PackedLight GetPackedLight(const Cell& cell) const { return PackLight(GetLight(cell)); }

 private:
  const world::Map& map_;
};

// The cells of one chunk and the one-cell border around it, read once per chunk build (light only near the cells
// to build). Answers exactly as MapCells does for every cell it holds; a cell is named by its index.
class ChunkCells {
 public:
  using Cell = int;
  static constexpr int kSide = 18;
  static constexpr int kCount = kSide * kSide * kSide;

  // Blocks and light, the light only in the rows near a cell to build.
  void Fill(const world::Chunk& chunk);
  // Only the light, of the rows given (per padded z, bit padded y); what the blocks tell is not renewed.
  void FillLight(const world::Chunk& chunk, const std::array<uint32_t, kSide>& rows);
  // The rows whose light was read (per padded z, bit padded y).
  const std::array<uint32_t, kSide>& GetLightRows() const { return lightRows_; }
  // StampsAround the chunk of the last Fill, as they were then.
  const std::array<uint64_t, 27>& GetStamps() const { return stamps_; }
  // What decides the held cells: the chunk's stamp and the side stamps of the 26 around it, x fastest, then y, then
  // z; 0 for a missing one.
  static std::array<uint64_t, 27> StampsAround(const world::Chunk& chunk);
  // True for a cell of the filled chunk itself (so its neighbours and corners are held too).
  bool Holds(const world::Map& map, const world::Vector3i& pos) const {
    return &map == map_ && static_cast<unsigned>(pos.x - origin_.x - 1) < 16u &&
           static_cast<unsigned>(pos.y - origin_.y - 1) < 16u && static_cast<unsigned>(pos.z - origin_.z - 1) < 16u;
  }
  Cell At(const world::Vector3i& pos) const {
    return ((pos.z - origin_.z) * kSide + (pos.y - origin_.y)) * kSide + (pos.x - origin_.x);
  }
  static constexpr Cell Step(Cell cell, const world::Vector3i& d) { return cell + (d.z * kSide + d.y) * kSide + d.x; }
  // pos must be a cell of the chunk itself.
  world::BlockData GetCell(const world::Vector3i& pos) const {
    return chunk_->GetBlock(world::Chunk::ToLocalPosition(pos));
  }
  uint16_t GetFlags(Cell cell) const { return flags_[cell]; }
  LightLevels GetLight(Cell cell) const {
    return {static_cast<uint8_t>(light_[cell] & 0xFF), static_cast<uint8_t>(light_[cell] >> 8)};
  }
  PackedLight GetPackedLight(Cell cell) const { return light_[cell]; }

  // Bits (bit x) of the chunk's row (y, z) whose cells may add anything: every filled cell except plain cubes
  // and liquids that the builders' face rules hide on all six sides.
  uint32_t GetBuildRow(int y, int z) const { return buildRows_[z * 16 + y]; }

 private:
  uint16_t FlagsOf(const blocks::Block* block) {
    for (size_t i = 0; i < knownCount_; ++i)
      if (known_[i].block == block) return known_[i].flags;
    return LearnFlags(block);
  }
  uint16_t LearnFlags(const blocks::Block* block);
  void FindLight(const world::Chunk& chunk);
  void FillLightRows();
  void FillLightRow(int y, int z);
  void FillRow(const world::Chunk* const* sources, int y, int z);
  void FindBuildRows();

  const world::Map* map_ = nullptr;
  const world::Chunk* chunk_ = nullptr;
  world::Vector3i origin_;  // world position of the held box's lowest corner cell
  std::array<uint16_t, kCount> flags_{};
  std::array<PackedLight, kCount> light_{};
  // Per padded row (y, z), bit x + 1... as padded x: the cells having each flag (only those FindBuildRows reads).
  std::array<std::array<uint32_t, kSide * kSide>, kCellFlagCount> rowFlags_{};
  std::array<uint32_t, 16 * 16> buildRows_{};
  std::array<uint32_t, kSide> lightRows_{};
  std::array<uint64_t, 27> stamps_{};
  std::array<const world::LightChunk*, 27> lightChunks_{};
  std::array<const world::LightChunk*, 27> sunChunks_{};
  std::array<const world::Chunk2D<int16_t>*, 9> rayChunks_{};
  struct KnownBlock {
    const blocks::Block* block = nullptr;
    uint16_t flags = 0;
  };
  std::array<KnownBlock, 16> known_{};  // flags of the blocks met in this fill, air first
  size_t knownCount_ = 1;
};

// Calls build(cells) with the cells of the chunk being built when they hold pos, else with the map itself.
template <class Build>
void WithCells(const world::Map& map, const world::Vector3i& pos, const MeshBuilder& mesh, Build&& build) {
  if (const ChunkCells* cells = mesh.GetCells(); cells && cells->Holds(map, pos))
    build(*cells);
  else
    build(MapCells(map));
}

}  // namespace render
