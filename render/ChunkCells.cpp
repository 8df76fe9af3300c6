#include "render/ChunkCells.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "render/CubeBuilder.h"
#include "render/FluidBuilder.h"

namespace render {

uint16_t CellFlagsOf(const blocks::Block* block) {
  if (!block) return 0;
  uint16_t flags = kFilled;
  const bool alpha = block->IsAlpha();
  if (!alpha) flags |= kOpaque;
  if (dynamic_cast<const blocks::CubeBlock*>(block)) flags |= alpha ? kCube : kCube | kOpaqueCube;
  if (dynamic_cast<const blocks::CactusBlock*>(block)) flags |= kCactus;
  if (dynamic_cast<const blocks::FluidBlock*>(block)) flags |= kFluid;
  if (dynamic_cast<const blocks::CrossBlock*>(block)) flags |= kCross;
  if (typeid(*block) == typeid(blocks::CubeBlock)) flags |= kPlainCube;
  if (typeid(*block) == typeid(blocks::FluidBlock)) flags |= kPlainFluid;
  return flags;
}

namespace {

LightLevels ReadLevels(const world::Map& map, const world::Vector3i& pos) {
  const world::Vector3i chunk = world::Chunk::ToChunkPosition(pos);
  const world::Vector3i local = world::Chunk::ToLocalPosition(pos);
  return {map.GetLightmap().GetLight(chunk, local), map.GetSunLightmap().GetLight(chunk, local, pos.y)};
}

// Which of the three chunks along an axis (0, 1, 2 for -1, 0, +1) holds padded coordinate p, and where.
constexpr int Part(int p) { return p == 0 ? 0 : (p == ChunkCells::kSide - 1 ? 2 : 1); }
constexpr int Local(int p) { return (p - 1) & 15; }

// The flags FindBuildRows reads: only these get row planes.
constexpr uint16_t kPlaneFlags = [] {
  uint16_t flags = kFilled | kPlainCube | kPlainFluid;
  for (const uint16_t f : CubeBuilder::kHiddenBy) flags |= f;
  for (const uint16_t f : FluidBuilder::kHiddenBy) flags |= f;
  return flags;
}();

// The light of `count` cells of one chunk's row, from local x lx on; one loop per field keeps each loop tight.
void FillLight(uint8_t* block, uint8_t* sun, int count, const world::Chunk3D<uint8_t>* blockChunk,
               const world::Chunk3D<uint8_t>* sunChunk, const world::Chunk2D<int16_t>* rays, int lx, int ly, int lz,
               int worldY) {
  constexpr uint8_t kMin = world::LightMap::MIN_LIGHT;
  std::fill(block, block + count, kMin);
  std::fill(sun, sun + count, kMin);
  if (blockChunk)
    for (int i = 0; i < count; ++i) block[i] = std::max(kMin, blockChunk->Get(lx + i, ly, lz));
  if (sunChunk)
    for (int i = 0; i < count; ++i) sun[i] = std::max(kMin, sunChunk->Get(lx + i, ly, lz));
  if (rays)
    for (int i = 0; i < count; ++i)
      if (rays->Get(lx + i, lz) <= worldY) sun[i] = world::LightMap::MAX_LIGHT;
}

}  // namespace

LightLevels MapCells::GetLight(const Cell& cell) const { return ReadLevels(map_, cell); }

uint16_t ChunkCells::FlagsOf(const blocks::Block* block) {
  for (const auto& [known, flags] : known_)
    if (known == block) return flags;
  known_.emplace_back(block, CellFlagsOf(block));
  return known_.back().second;
}

void ChunkCells::Fill(const world::Chunk& chunk) {
  map_ = &chunk.GetMap();
  chunk_ = &chunk;
  const world::Vector3i& c = chunk.GetPosition();
  origin_ = world::Chunk::ToWorldPosition(c, {-1, -1, -1});
  known_.clear();
  for (auto& rows : rowFlags_) rows.fill(0);
  std::array<const world::Chunk*, 27> around{};
  for (int k = 0; k < 27; ++k) {
    const world::Vector3i pos = c + world::Vector3i(k % 3 - 1, k / 3 % 3 - 1, k / 9 - 1);
    around[k] = k == 13 ? &chunk : map_->GetChunk(pos);
    lightChunks_[k] = map_->GetLightmap().GetChunk(pos);
    sunChunks_[k] = map_->GetSunLightmap().GetLightChunk(pos);
  }
  for (int k = 0; k < 9; ++k) rayChunks_[k] = map_->GetSunLightmap().GetRayChunk(c.x + k % 3 - 1, c.z + k / 3 - 1);

  for (int z = 0; z < kSide; ++z)
    for (int y = 0; y < kSide; ++y) FillRow(&around[Part(y) * 3 + Part(z) * 9], y, z);
  FindBuildRows();
  // The builders read light only within one cell of a cell they build.
  std::array<uint32_t, kSide> built{};  // per padded z, bit padded y: rows holding a cell to build
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y)
      if (GetBuildRow(y, z)) built[z + 1] |= 2u << y;
  for (int z = 0; z < kSide; ++z) {
    const uint32_t near = built[z] | (z > 0 ? built[z - 1] : 0) | (z + 1 < kSide ? built[z + 1] : 0);
    for (int y = 0; y < kSide; ++y)
      if ((near << 1 | near | near >> 1) >> y & 1) FillLightRow(y, z);
  }
}

void ChunkCells::FillRow(const world::Chunk* const* sources, int y, int z) {
  const int row = z * kSide + y;
  uint16_t* flags = &flags_[static_cast<size_t>(row) * kSide];
  const world::Chunk* middle = sources[1];
  if (!sources[0] && !middle && !sources[2]) {
    std::fill(flags, flags + kSide, uint16_t{0});
    return;
  }
  const int ly = Local(y);
  const int lz = Local(z);
  std::array<const blocks::Block*, kSide> blocks{};
  if (sources[0]) blocks[0] = sources[0]->GetBlock(15, ly, lz).block;
  if (middle)
    for (int x = 0; x < 16; ++x) blocks[x + 1] = middle->GetBlock(x, ly, lz).block;
  if (sources[2]) blocks[kSide - 1] = sources[2]->GetBlock(0, ly, lz).block;
  const blocks::Block* last = nullptr;
  uint16_t lastFlags = 0;
  int runStart = 0;
  const auto flush = [&](int end) {
    const uint32_t run = ((1u << (end - runStart)) - 1u) << runStart;
    for (uint16_t bits = lastFlags & kPlaneFlags; bits; bits &= bits - 1) rowFlags_[std::countr_zero(bits)][row] |= run;
  };
  for (int x = 0; x < kSide; ++x) {
    if (blocks[x] != last) {
      flush(x);
      last = blocks[x];
      lastFlags = FlagsOf(last);
      runStart = x;
    }
    flags[x] = lastFlags;
  }
  flush(kSide);
}

void ChunkCells::FindBuildRows() {
  // Padded row rows of the cells having any flag of `mask`.
  const auto with = [this](uint16_t mask, int row) {
    uint32_t bits = 0;
    for (; mask; mask &= mask - 1) bits |= rowFlags_[std::countr_zero(mask)][row];
    return bits;
  };
  // Cells of the row all of whose neighbours carry a flag hiding the face toward them (face order of the builders).
  const auto hidden = [&](const std::array<uint16_t, 6>& hiddenBy, int row) {
    return with(hiddenBy[0], row + kSide) & with(hiddenBy[1], row - kSide) & (with(hiddenBy[2], row) >> 1) &
           (with(hiddenBy[3], row) << 1) & with(hiddenBy[4], row + 1) & with(hiddenBy[5], row - 1);
  };
  const auto flag = [](CellFlag f) { return std::countr_zero(static_cast<unsigned>(f)); };
  for (int z = 0; z < 16; ++z) {
    for (int y = 0; y < 16; ++y) {
      const int row = (z + 1) * kSide + (y + 1);
      const uint32_t skip = (rowFlags_[flag(kPlainCube)][row] & hidden(CubeBuilder::kHiddenBy, row)) |
                            (rowFlags_[flag(kPlainFluid)][row] & hidden(FluidBuilder::kHiddenBy, row));
      buildRows_[z * 16 + y] = ((rowFlags_[flag(kFilled)][row] & ~skip) >> 1) & 0xFFFFu;
    }
  }
}

void ChunkCells::FillLightRow(int y, int z) {
  const size_t row = static_cast<size_t>(z * kSide + y) * kSide;
  // The row's cells in the chunks before, at and after the held chunk along x.
  const auto fill = [&](int part, int from, int count) {
    const int k = part + Part(y) * 3 + Part(z) * 9;
    FillLight(&blockLight_[row + from], &sunLight_[row + from], count, lightChunks_[k], sunChunks_[k],
              rayChunks_[part + Part(z) * 3], Local(from), Local(y), Local(z), origin_.y + y);
  };
  fill(0, 0, 1);
  fill(1, 1, 16);
  fill(2, kSide - 1, 1);
}

}  // namespace render
