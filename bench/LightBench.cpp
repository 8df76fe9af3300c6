/*
 * Measures what a single block edit costs, light update included. EditWorld builds a lit stone
 * world on an engine game object, so each benchmark creates its Engine first. Most cases then go
 * through TimeEdit, which changes one cell and changes it back. Only the edit under test is timed;
 * the undo runs with the clock paused, so every iteration starts from the same blocks.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "world/ChunkSunLightComputer.h"
#include "world/ColumnMap.h"
#include "world/Map.h"
#include "world/TestBlocks.h"

namespace {
using world::BlockData;
using world::Map;
using world::Vector3i;

constexpr int kGround = 40;  // top of the flat ground

// Flat stone ground over 3×3 chunk columns, streamed, with a renderer on every chunk so that edits pay for
// their marking; a closed cave of 9×5×9 cells lies under the middle column.
class EditWorld {
 public:
  EditWorld() : map_(engine::GameObject::Create("World").AddComponent<Map>()) {
    glass_.SetAlpha(true);
    lamp_.SetLight(15);
    map_.SetBlockSet(world_test::BorrowedSet({&stone_, &glass_, &lamp_}));
    // At 16 cells to a chunk, -16 to 31 is chunk columns -1 to 1. These plain SetBlock calls leave
    // the sunlight to the passes below.
    for (int z = -16; z < 32; ++z)
      for (int x = -16; x < 32; ++x)
        for (int y = 0; y <= kGround; ++y) {
          // The cave is centred on kInCave (8, 22, 8): a lamp there meets stone 5 cells away
          // sideways, but 3 cells away up or down.
          const bool cave = x >= 4 && x <= 12 && z >= 4 && z <= 12 && y >= 20 && y <= 24;
          if (!cave) map_.SetBlock(&stone_, x, y, z);
        }
    world::ColumnMap columns;
    // Scatter is handed this record, so all nine columns are marked built before its first call.
    for (int cz = -1; cz <= 1; ++cz)
      for (int cx = -1; cx <= 1; ++cx) columns.SetBuilt(cx, cz);
    for (int cz = -1; cz <= 1; ++cz)
      for (int cx = -1; cx <= 1; ++cx) {
        world::ChunkSunLightComputer::ComputeRays(map_, cx, cz);
        world::ChunkSunLightComputer::Scatter(map_, columns, cx, cz);
      }
    // Chunks 0 to 3 span y = 0 to 63, which takes in kOpenAir at y = 54. Positions without a chunk
    // give null and are passed over.
    for (int cz = -1; cz <= 1; ++cz)
      for (int cy = 0; cy <= 3; ++cy)
        for (int cx = -1; cx <= 1; ++cx)
          if (world::Chunk* chunk = map_.GetChunkInstance({cx, cy, cz})) chunk->GetChunkRendererInstance();
  }

  // A null block empties the cell.
  void Set(const blocks::Block* block, const Vector3i& pos) { map_.SetBlockAndRecompute(BlockData(block), pos); }
  const blocks::Block* Stone() const { return &stone_; }
  const blocks::Block* Lamp() const { return &lamp_; }

 private:
  world_test::TestBlock stone_;
  world_test::TestBlock glass_{false};
  world_test::TestBlock lamp_;
  Map& map_;
};

const Vector3i kOpenAir(8, kGround + 14, 8);  // the light's full reach stays in the air
const Vector3i kInCave(8, 22, 8);

// Times placing (place = true) or removing a block, undoing it untimed.
void TimeEdit(benchmark::State& state, const Vector3i& pos, bool lamp, bool place) {
  engine::Engine engine;
  EditWorld world;
  const blocks::Block* block = lamp ? world.Lamp() : world.Stone();
  // A removal needs a block in place for its first timed pass, so one is set before the loop.
  if (!place) world.Set(block, pos);
  for (auto _ : state) {
    world.Set(place ? block : nullptr, pos);
    state.PauseTiming();
    world.Set(place ? nullptr : block, pos);
    state.ResumeTiming();
  }
}

void BM_PlaceLight_OpenAir(benchmark::State& state) { TimeEdit(state, kOpenAir, true, true); }
void BM_RemoveLight_OpenAir(benchmark::State& state) { TimeEdit(state, kOpenAir, true, false); }
void BM_PlaceLight_Cave(benchmark::State& state) { TimeEdit(state, kInCave, true, true); }
void BM_RemoveLight_Cave(benchmark::State& state) { TimeEdit(state, kInCave, true, false); }
// The ground already holds stone at y = 40, so nothing has to be placed before the loop.
void BM_RemoveSurfaceBlock(benchmark::State& state) {
  engine::Engine engine;
  EditWorld world;
  const Vector3i top(8, kGround, 8);
  for (auto _ : state) {
    world.Set(nullptr, top);
    state.PauseTiming();
    world.Set(world.Stone(), top);
    state.ResumeTiming();
  }
}
// At y = 41 the stone rests directly on the ground and becomes the highest block of its column.
void BM_PlaceBlockOnColumnTop(benchmark::State& state) { TimeEdit(state, {8, kGround + 1, 8}, false, true); }

BENCHMARK(BM_PlaceLight_OpenAir)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveLight_OpenAir)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceLight_Cave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveLight_Cave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveSurfaceBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceBlockOnColumnTop)->Unit(benchmark::kMicrosecond);

}  // namespace
