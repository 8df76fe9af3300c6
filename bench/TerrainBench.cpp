#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameRegistration.h"
#include "player/CharacterCollider.h"
#include "world/LightChunk.h"
#include "world/Map.h"
#include "world/NamedBlockSet.h"
#include "world/TerrainGenerator.h"
#include "world/WorldGenerator.h"

namespace {

// One chunk with its ring and its noise, at chunk height cy. The generator cycles over 16 columns, so that
// after the first pass it overwrites existing chunks as streaming does in the ring.
void GenerateChunk(benchmark::State& state, int32_t cy) {
  world::Map map;
  map.SetBlockSet(world_test::TerrainBlockSet());
  world::TerrainGenerator generator(map);
  int32_t i = 0;
  for (auto _ : state) {
    const int32_t cx = i % 4, cz = (i / 4) % 4;
    generator.GenerateColumnNoise(cx, cz);
    generator.GenerateChunkNoise({cx, cy, cz});
    benchmark::DoNotOptimize(generator.GenerateChunk({cx, cy, cz}));
    ++i;
  }
}
// World y 48 to 63: the water line and the island shores.
void BM_TerrainGenerator_GenerateChunk_Surface(benchmark::State& state) { GenerateChunk(state, 3); }
// World y 16 to 31: every cell is floor or water.
void BM_TerrainGenerator_GenerateChunk_Floor(benchmark::State& state) { GenerateChunk(state, 1); }
BENCHMARK(BM_TerrainGenerator_GenerateChunk_Surface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainGenerator_GenerateChunk_Floor)->Unit(benchmark::kMicrosecond);

// Where the world's memory goes, per chunk: the chunk itself (cells and bookkeeping), its share of both light maps'
// chunks, and of the page tables of the chunks, light chunks, sun heights and column records.
void CountBytes(benchmark::State& state, const world::Map& map, const world::WorldGenerator& generator) {
  const auto chunks = static_cast<double>(map.GetChunks().GetCount());
  const world::SunLightMap& sun = map.GetSunLightmap();
  const double lightChunks = static_cast<double>(map.GetLightmap().GetChunks().GetCount() + sun.GetLightChunks().GetCount());
  const double tables = static_cast<double>(map.GetChunks().GetPageBytes() + map.GetLightmap().GetChunks().GetPageBytes() +
                                            sun.GetLightChunks().GetPageBytes() + sun.GetRayChunks().GetPageBytes() +
                                            generator.GetColumnMap().GetPageBytes());
  state.counters["chunk_bytes"] = sizeof(world::Chunk);
  state.counters["light_bytes_per_chunk"] = lightChunks * sizeof(world::LightChunk) / chunks;
  state.counters["table_bytes_per_chunk"] = tables / chunks;
}

// The "Game" scene, headless: every frame until the 29 columns around the still camera are streamed and
// their meshes built, with the player at the origin (0) or a million blocks out along x and -z (1). Counters: work
// per column, the worst and median frame, and the bytes per chunk.
void BM_WorldStreaming_GameScene(benchmark::State& state) {
  game::RegisterAllComponents();
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  double total = 0;
  int columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    engine->LoadSceneNow("Game");
    const world::WorldGenerator* generator = engine->FindObjectOfType<world::WorldGenerator>();
    world::Map* map = engine->FindObjectOfType<world::Map>();
    if (state.range(0)) {
      player::CharacterCollider* body = engine->FindObjectOfType<player::CharacterCollider>();
      const glm::vec3 feet = body->GetPosition();
      map->MoveOrigin({1000000, 0, -1000000});
      body->SetPosition(feet);
    }
    state.ResumeTiming();
    // One more frame after the last column: its last mesh request is built by its renderer then.
    for (int frame = 0; frame < 2000 && generator->GetColumnsBuilt() < 29; ++frame) {
      const Clock::time_point start = Clock::now();
      engine->Frame(1.0f / 60.0f);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      frames.push_back(ms);
      total += ms;
    }
    const Clock::time_point start = Clock::now();
    engine->Frame(1.0f / 60.0f);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    columns += generator->GetColumnsBuilt();
    state.PauseTiming();
    CountBytes(state, *map, *generator);
    engine.reset();
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["column_ms"] = total / std::max(columns, 1);
  state.counters["frame_max_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["frame_p50_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["frame_p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["frames"] = static_cast<double>(frames.size()) / std::max<int64_t>(state.iterations(), 1);
}
BENCHMARK(BM_WorldStreaming_GameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
