#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "game/GameRegistration.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace {

// The "Game" scene streamed to its full radius, headless.
std::unique_ptr<engine::Engine> StreamedGame() {
  game::RegisterAllComponents();
  auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
  engine->LoadSceneNow("Game");
  const auto* generator = engine->FindObjectOfType<world::WorldGenerator>();
  for (int frame = 0; frame < 2000 && generator->GetColumnsBuilt() < 29; ++frame) engine->Frame(1.0f / 60.0f);
  engine->Frame(1.0f / 60.0f);
  return engine;
}

// The work of the frame after an edit (its chunks' rebuilds), the edit itself excluded: a stone put on
// top of a column and taken away again, at a cell inside a chunk (range 0) or on a chunk corner (range 1).
void BM_FrameAfterEdit(benchmark::State& state) {
  std::unique_ptr<engine::Engine> engine = StreamedGame();
  world::Map& map = *engine->FindObjectOfType<world::Map>();
  const blocks::Block* stone = map.GetBlockSet()->GetBlock("Stone");
  const int32_t x = state.range(0) ? 15 : 5, z = state.range(0) ? 15 : 5;
  const world::Vector3i cell(x, map.GetMaxY(x, z) + 1, z);
  bool place = true;
  for (auto _ : state) {
    state.PauseTiming();
    map.SetBlockAndRecompute(world::BlockData(place ? stone : nullptr), cell);
    place = !place;
    state.ResumeTiming();
    engine->Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameAfterEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
