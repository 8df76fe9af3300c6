/*
 * Times noise generation, block reads and writes in a map, and light reads; each benchmark builds
 * its own objects before the timed loop starts. The map and light benchmarks walk round and round
 * a table of pseudo-random cells that is the same on each run, so results can be compared.
 * DoNotOptimize keeps the compiler from dropping reads whose results are not used.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "blocks/CubeBlock.h"
#include "world/Chunk.h"
#include "world/LightMap.h"
#include "world/Map.h"
#include "world/NoiseArray2D.h"
#include "world/NoiseArray3D.h"
#include "world/TestBlocks.h"

namespace {
using world::Vector3i;

// Cells spread over a 3×4×3 block of existing chunks (the grid of a small world), in a scattered order, or
// scattered inside one chunk, where the cells stay in cache as they do while one chunk is meshed.
constexpr int kCells = 4096;
// A linear congruential generator with a fixed seed; its unsigned state is meant to wrap. The
// shifts drop the lowest bits, which repeat with short periods in such a generator. For spans 48
// and 64 the first state is 87628868, which gives x = 342300 % 48 - 16 = -4, y = 1337 % 64 = 57
// and z = 5476804 % 48 - 16 = -12.
std::array<Vector3i, kCells> ScatteredCells(int32_t spanXZ, int32_t spanY) {
  std::array<Vector3i, kCells> cells;
  uint32_t state = 12345u;
  for (Vector3i& cell : cells) {
    state = state * 1664525u + 1013904223u;
    cell = {static_cast<int32_t>((state >> 8) % spanXZ) - spanXZ / 3, static_cast<int32_t>((state >> 16) % spanY),
            static_cast<int32_t>((state >> 4) % spanXZ) - spanXZ / 3};
  }
  return cells;
}
// x and z run over -16..31 and y over 0..63, that is chunks -1..1 and 0..3, the same grid in which
// FillChunks places its blocks. Change the two together.
std::array<Vector3i, kCells> WorldCells() { return ScatteredCells(48, 64); }
std::array<Vector3i, kCells> ChunkCells() { return ScatteredCells(16, 16); }

void FillChunks(world::Map& map, const blocks::Block& block) {
  for (int cx = -1; cx <= 1; ++cx)
    for (int cy = 0; cy < 4; ++cy)
      for (int cz = -1; cz <= 1; ++cz) map.SetBlock(&block, cx * 16, cy * 16, cz * 16);
}

void BM_NoiseArray2D_GenerateNoise(benchmark::State& state) {
  world::NoiseArray2D array(0.01f);  // five octaves
  int32_t x = 0;
  for (auto _ : state) {
    array.GenerateNoise(x, -x);
    benchmark::DoNotOptimize(array.GetNoise(x, -x));
    // Moves on by 16 so that no pass repeats the area of the one before.
    x += 16;
  }
}
BENCHMARK(BM_NoiseArray2D_GenerateNoise)->Unit(benchmark::kMicrosecond);

void BM_NoiseArray3D_GenerateNoise(benchmark::State& state) {
  world::NoiseArray3D array(0.05f);
  int32_t x = 0;
  for (auto _ : state) {
    array.GenerateNoise(x, 32, -x);
    benchmark::DoNotOptimize(array.GetNoise(x, 32, -x));
    x += 16;
  }
}
BENCHMARK(BM_NoiseArray3D_GenerateNoise)->Unit(benchmark::kMicrosecond);

void MapGetBlock(benchmark::State& state, const std::array<Vector3i, kCells>& cells) {
  world::Map map;
  blocks::CubeBlock stone;
  map.SetBlockSet(world_test::BorrowedSet({&stone}));
  FillChunks(map, stone);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.GetBlock(cells[i]));
    // The mask takes 4095 + 1 back to 0 without a division; this works only while kCells is a
    // power of two.
    i = (i + 1) & (kCells - 1);
  }
}
void BM_Map_GetBlock(benchmark::State& state) { MapGetBlock(state, WorldCells()); }
BENCHMARK(BM_Map_GetBlock);
void BM_Map_GetBlockInOneChunk(benchmark::State& state) { MapGetBlock(state, ChunkCells()); }
BENCHMARK(BM_Map_GetBlockInOneChunk);

void BM_Map_SetBlock(benchmark::State& state) {
  world::Map map;
  blocks::CubeBlock stone;
  map.SetBlockSet(world_test::BorrowedSet({&stone}));
  FillChunks(map, stone);
  const auto cells = WorldCells();
  size_t i = 0;
  for (auto _ : state) {
    // From the second lap over the cells on, each write puts down the block that is already there.
    map.SetBlock(&stone, cells[i]);
    i = (i + 1) & (kCells - 1);
  }
  benchmark::DoNotOptimize(map.GetBlock(cells[0]));
}
BENCHMARK(BM_Map_SetBlock);

void BM_LightMap_GetLight(benchmark::State& state) {
  world::LightMap light;
  const auto cells = WorldCells();
  for (const Vector3i& cell : cells) light.SetLight(9, cell);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(light.GetLight(cells[i]));
    i = (i + 1) & (kCells - 1);
  }
}
BENCHMARK(BM_LightMap_GetLight);

// The chunk form, as mesh lighting reads it with the position already split.
void BM_LightMap_GetLightChunkForm(benchmark::State& state) {
  world::LightMap light;
  const auto cells = WorldCells();
  for (const Vector3i& cell : cells) light.SetLight(9, cell);
  size_t i = 0;
  for (auto _ : state) {
    const Vector3i& cell = cells[i];
    // Both conversions run inside the timed loop, so the result includes their cost.
    benchmark::DoNotOptimize(light.GetLight(world::Chunk::ToChunkPosition(cell), world::Chunk::ToLocalPosition(cell)));
    i = (i + 1) & (kCells - 1);
  }
}
BENCHMARK(BM_LightMap_GetLightChunkForm);

}  // namespace
