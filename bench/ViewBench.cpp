#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/platform/Window.h"
#include "game/GameRegistration.h"
#include "world/WorldGenerator.h"

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Columns streaming claims around a still camera: those within the radius, Euclidean.
int ColumnsWithin(int radius) {
  int count = 0;
  for (int x = -radius; x <= radius; ++x)
    for (int z = -radius; z <= radius; ++z) count += x * x + z * z <= radius * radius;
  return count;
}

// Marks where the frame's drawing starts (placed before the renderer) or ends (after the GUI).
struct DrawClock : engine::EngineModule {
  Clock::time_point* mark;
  bool atEnd;
  DrawClock(Clock::time_point* m, bool end) : mark(m), atEnd(end) {}
  void Render() override {
    if (!atEnd) *mark = Clock::now();
  }
  void Gui() override {
    if (atEnd) *mark = Clock::now();
  }
};

// The "Game" scene of seed 7 in a hidden window of its own, drawn by GL with the GUI on top, as the program runs it.
struct StreamedGame {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::GlRenderer* renderer = nullptr;
  const world::WorldGenerator* generator = nullptr;
  Clock::time_point drawStart, drawEnd;

  static std::unique_ptr<StreamedGame> Open(glm::ivec2 size, int radius) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto game = std::make_unique<StreamedGame>();
    game->window = engine::Window::Open({.size = size, .hidden = true, .vsync = false});
    if (!game->window) return nullptr;
    engine::Random::Seed(7);
    world::WorldGenerator::viewDistance = radius;
    game::RegisterAllComponents();
    engine::EngineOptions options;
    options.screenSize = size;
    game->engine = std::make_unique<engine::Engine>(options);
    game->engine->AddModule(std::make_unique<DrawClock>(&game->drawStart, false));
    game->renderer = game->engine->AddModule(std::make_unique<engine::GlRenderer>(*game->window));
    game->engine->AddModule(std::make_unique<engine::GuiModule>(game->window.get()));
    game->engine->AddModule(std::make_unique<DrawClock>(&game->drawEnd, true));
    if (!game->engine->LoadSceneNow("Game")) return nullptr;
    game->generator = game->engine->FindObjectOfType<world::WorldGenerator>();
    return game;
  }
  ~StreamedGame() { world::WorldGenerator::viewDistance = world::WorldGenerator::kDefaultViewDistance; }

  bool Filled(int radius) const { return generator->GetColumnsBuilt() >= ColumnsWithin(radius); }
  // The frame's work, then what the driver defers, then the swap: what a player waits for.
  void Frame() {
    engine->Frame(1.0f / 60.0f);
    FinishFrame();
  }
  void FinishFrame() {
    renderer->Finish();
    window->SwapBuffers();
  }
};

// One whole frame of the streamed world at 1280 × 720, once the radius is filled and the player stands.
void BM_StreamedWorldFrame(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  const std::unique_ptr<StreamedGame> game = StreamedGame::Open({1280, 720}, radius);
  if (!game) {
    state.SkipWithError("no GL context or no Game scene");
    return;
  }
  for (int frame = 0; frame < 20000 && !game->Filled(radius); ++frame) game->Frame();
  for (int frame = 0; frame < 120; ++frame) game->Frame();
  for (auto _ : state) game->Frame();
  state.counters["draw_calls"] = game->renderer->LastFrame().drawCalls;
  state.counters["triangles"] = static_cast<double>(game->renderer->LastFrame().triangles);
}
BENCHMARK(BM_StreamedWorldFrame)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Streaming with GL from the first frame until the radius is filled: the work of each frame (uploads included),
// timed without the deferred rasterising, which is finished between frames in a small window. world_*: the same
// frames without their drawing (which holds the uploads): what streaming adds. startup_ms: from opening the window
// to the end of the first frame, what a player waits before the world shows.
void BM_StreamingFramesWithGl(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  std::vector<double> frames, world;
  double startup = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Clock::time_point opening = Clock::now();
    const std::unique_ptr<StreamedGame> game = StreamedGame::Open({128, 72}, radius);
    if (!game) {
      state.SkipWithError("no GL context or no Game scene");
      return;
    }
    state.ResumeTiming();
    for (int frame = 0; frame < 20000 && !game->Filled(radius); ++frame) {
      const Clock::time_point start = Clock::now();
      game->engine->Frame(1.0f / 60.0f);
      frames.push_back(MillisecondsSince(start));
      world.push_back(frames.back() -
                      std::chrono::duration<double, std::milli>(game->drawEnd - game->drawStart).count());
      game->FinishFrame();
      if (frame == 0) startup += MillisecondsSince(opening);
    }
  }
  const size_t perRun = frames.size() / std::max<size_t>(state.iterations(), 1);
  std::sort(frames.begin(), frames.end());
  state.counters["frame_max_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["frame_p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["frame_p50_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  std::sort(world.begin(), world.end());
  state.counters["world_max_ms"] = world.empty() ? 0 : world.back();
  state.counters["world_p99_ms"] = world.empty() ? 0 : world[world.size() * 99 / 100];
  state.counters["startup_ms"] = startup / static_cast<double>(std::max<size_t>(state.iterations(), 1));
  state.counters["fill_seconds"] = static_cast<double>(perRun) / 60.0;
}
BENCHMARK(BM_StreamingFramesWithGl)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
