#include "render/ChunkCells.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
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
  constexpr uint8_t kMax = world::LightMap::MAX_LIGHT;
  return {std::min(map.GetLightmap().GetLight(chunk, local), kMax),
          std::min(map.GetSunLightmap().GetLight(chunk, local, pos.y), kMax)};
}

// The step from a chunk to the k-th of the 27 chunks around it (itself at 13), x fastest.
world::Vector3i Around(int k) { return {k % 3 - 1, k / 3 % 3 - 1, k / 9 - 1}; }

// The chunk and the 26 around it, in the order of Around; null where there is none.
std::array<const world::Chunk*, 27> ChunksAround(const world::Chunk& chunk) {
  std::array<const world::Chunk*, 27> around{};
  for (int k = 0; k < 27; ++k) around[k] = k == 13 ? &chunk : chunk.GetMap().GetChunk(chunk.GetPosition() + Around(k));
  return around;
}

// The chunk's own stamp and the neighbours' side stamps: the held cells of a neighbour all lie on its sides.
std::array<uint64_t, 27> StampsOf(const std::array<const world::Chunk*, 27>& around) {
  std::array<uint64_t, 27> stamps{};
  for (int k = 0; k < 27; ++k)
    if (around[k]) stamps[k] = k == 13 ? around[k]->GetStamp() : around[k]->GetSideStamp();
  return stamps;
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
constexpr std::array<int, std::popcount(kPlaneFlags)> kPlanes = [] {
  std::array<int, std::popcount(kPlaneFlags)> planes{};
  for (int bit = 0, i = 0; bit < kCellFlagCount; ++bit)
    if (kPlaneFlags >> bit & 1) planes[i++] = bit;
  return planes;
}();

// Stand-ins for a missing chunk's light (never lit) and sun heights (no direct sun).
constexpr std::array<uint8_t, 8> kUnlit{};
constexpr std::array<int16_t, 16> kNoSunRays = [] {
  std::array<int16_t, 16> rays{};
  rays.fill(std::numeric_limits<int16_t>::max());
  return rays;
}();

// A stored value as the light maps read it.
constexpr uint16_t Level(uint16_t stored) {
  return std::clamp<uint16_t>(stored, world::LightMap::MIN_LIGHT, world::LightMap::MAX_LIGHT);
}

// Both cells of a packed byte as two levels in 16-bit lanes, the low half's cell in the low lane.
constexpr std::array<uint32_t, 256> kLevelPairs = [] {
  std::array<uint32_t, 256> pairs{};
  for (uint32_t v = 0; v < 256; ++v) pairs[v] = Level(v & 0xF) | uint32_t{Level(v >> 4)} << 16;
  return pairs;
}();

// The levels of a whole packed row, four cells to a word in 16-bit lanes (cell order on a little-endian machine),
// by table, as the packed levels do not vectorise.
std::array<uint64_t, 4> RowLevels(const uint8_t* packed) {
  uint64_t word;
  std::memcpy(&word, packed, sizeof word);
  constexpr uint64_t kUnlitLevels = 0x0001'0001'0001'0001ull * world::LightMap::MIN_LIGHT;
  if (word == 0) return {kUnlitLevels, kUnlitLevels, kUnlitLevels, kUnlitLevels};  // the most common row
  std::array<uint64_t, 4> levels;
  for (int g = 0; g < 4; ++g)
    levels[g] = kLevelPairs[word >> (16 * g) & 0xFF] | uint64_t{kLevelPairs[word >> (16 * g + 8) & 0xFF]} << 32;
  return levels;
}

// The light of N cells of one row, from cell `from` on, from the packed rows of both maps: the whole row (N = 16,
// from 0) or a single cell.
template <int N>
void ReadLightRow(PackedLight* out, const uint8_t* block, const uint8_t* sun, int from, const int16_t* rays,
                  int worldY) {
  const auto y = static_cast<int16_t>(std::clamp<int>(worldY, INT16_MIN, INT16_MAX));
  if constexpr (N == 16) {
    static_assert(std::endian::native == std::endian::little);
    std::array<uint16_t, 16> sunlit;  // all ones in direct sun; vectorises
    for (int i = 0; i < 16; ++i) sunlit[i] = rays[i] <= y ? 0xFFFF : 0;
    constexpr uint64_t kMaxLevels = 0x0001'0001'0001'0001ull * world::LightMap::MAX_LIGHT;
    const std::array<uint64_t, 4> blockLevels = RowLevels(block);
    const std::array<uint64_t, 4> spread = RowLevels(sun);
    for (int g = 0; g < 4; ++g) {
      uint64_t direct;
      std::memcpy(&direct, &sunlit[4 * g], sizeof direct);
      const uint64_t sunLevels = (spread[g] & ~direct) | (kMaxLevels & direct);
      const uint64_t light = blockLevels[g] | sunLevels << 8;
      std::memcpy(out + 4 * g, &light, sizeof light);
    }
  } else {
    static_assert(N == 1);
    const int lane = 16 * (from & 1);
    const auto blockLevel = static_cast<uint16_t>(kLevelPairs[block[from >> 1]] >> lane);
    const auto spread = static_cast<uint16_t>(kLevelPairs[sun[from >> 1]] >> lane);
    const uint16_t sunLevel = rays[0] <= y ? uint16_t{world::LightMap::MAX_LIGHT} : spread;
    out[0] = static_cast<PackedLight>(blockLevel | sunLevel << 8);
  }
}

}  // namespace

LightLevels MapCells::GetLight(const Cell& cell) const { return ReadLevels(map_, cell); }

uint16_t ChunkCells::LearnFlags(const blocks::Block* block) {
  const uint16_t flags = CellFlagsOf(block);
  if (knownCount_ < known_.size()) known_[knownCount_++] = {block, flags};
  return flags;
}

std::array<uint64_t, 27> ChunkCells::StampsAround(const world::Chunk& chunk) { return StampsOf(ChunksAround(chunk)); }

void ChunkCells::Fill(const world::Chunk& chunk) {
  FindLight(chunk);
  knownCount_ = 1;  // air
  for (auto& rows : rowFlags_) rows.fill(0);
  const std::array<const world::Chunk*, 27> around = ChunksAround(chunk);
  stamps_ = StampsOf(around);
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
    lightRows_[z] = (near << 1 | near | near >> 1) & ((1u << kSide) - 1);
  }
  FillLightRows();
}

void ChunkCells::FillLight(const world::Chunk& chunk, const std::array<uint32_t, kSide>& rows) {
  FindLight(chunk);
  lightRows_ = rows;
  FillLightRows();
}

void ChunkCells::FindLight(const world::Chunk& chunk) {
  map_ = &chunk.GetMap();
  chunk_ = &chunk;
  const world::Vector3i& c = chunk.GetPosition();
  origin_ = world::Chunk::ToWorldPosition(c, {-1, -1, -1});
  for (int k = 0; k < 27; ++k) {
    lightChunks_[k] = map_->GetLightmap().GetChunk(c + Around(k));
    sunChunks_[k] = map_->GetSunLightmap().GetLightChunk(c + Around(k));
  }
  for (int k = 0; k < 9; ++k) rayChunks_[k] = map_->GetSunLightmap().GetRayChunk(c.x + k % 3 - 1, c.z + k / 3 - 1);
}

void ChunkCells::FillLightRows() {
  for (int z = 0; z < kSide; ++z)
    for (uint32_t rows = lightRows_[z]; rows; rows &= rows - 1) FillLightRow(std::countr_zero(rows), z);
}

void ChunkCells::FillRow(const world::Chunk* const* sources, int y, int z) {
  const int row = z * kSide + y;
  uint16_t* flags = &flags_[static_cast<size_t>(row) * kSide];
  const int ly = Local(y);
  const int lz = Local(z);
  const auto addRun = [&](uint16_t cellFlags, int from, int to) {
    if (!cellFlags) return;
    const uint32_t run = ((1u << (to - from)) - 1u) << from;
    for (const int plane : kPlanes) rowFlags_[plane][row] |= run & (0u - (cellFlags >> plane & 1u));
  };
  flags[0] = sources[0] ? FlagsOf(sources[0]->GetBlock(15, ly, lz).block) : 0;
  addRun(flags[0], 0, 1);
  flags[kSide - 1] = sources[2] ? FlagsOf(sources[2]->GetBlock(0, ly, lz).block) : 0;
  addRun(flags[kSide - 1], kSide - 1, kSide);
  if (!sources[1]) {
    std::fill(flags + 1, flags + kSide - 1, uint16_t{0});
    return;
  }
  const world::BlockPalette& palette = sources[1]->GetPalette();
  const world::BlockPalette::Cell* cells = sources[1]->CellRow(ly, lz);
  int32_t last = world::BlockPalette::IndexOf(cells[0]);
  uint16_t lastFlags = FlagsOf(palette.DecodeBlock(cells[0]));
  int runStart = 1;
  for (int x = 1; x < kSide - 1; ++x) {
    if (world::BlockPalette::IndexOf(cells[x - 1]) != last) {
      addRun(lastFlags, runStart, x);
      last = world::BlockPalette::IndexOf(cells[x - 1]);
      lastFlags = FlagsOf(palette.DecodeBlock(cells[x - 1]));
      runStart = x;
    }
    flags[x] = lastFlags;
  }
  addRun(lastFlags, runStart, kSide - 1);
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
  PackedLight* row = &light_[static_cast<size_t>(z * kSide + y) * kSide];
  const int ly = Local(y);
  const int lz = Local(z);
  const int chunkRow = Part(y) * 3 + Part(z) * 9;
  const int rayRow = Part(z) * 3;
  // The row's cells in the chunks before, at and after the held chunk along x.
  const auto fill = [&]<int N>(int part, int from) {
    const int k = part + chunkRow;
    const int lx = Local(from);
    const uint8_t* block = lightChunks_[k] ? lightChunks_[k]->Row(ly, lz) : kUnlit.data();
    const uint8_t* sun = sunChunks_[k] ? sunChunks_[k]->Row(ly, lz) : kUnlit.data();
    const world::Chunk2D<int16_t>* rays = rayChunks_[part + rayRow];
    ReadLightRow<N>(row + from, block, sun, lx, rays ? rays->Row(lz) + lx : kNoSunRays.data(), origin_.y + y);
  };
  fill.operator()<1>(0, 0);
  fill.operator()<16>(1, 1);
  fill.operator()<1>(2, kSide - 1);
}

}  // namespace render
