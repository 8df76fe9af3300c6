/*
 * Runs the program from arguments to exit code. Run sets things up in a fixed order (engine,
 * component types, modules, scene, player), then repeats the frame loop until a quit, the frame
 * limit or the end of a soak, and reports last. The exit code is 0 for success, 2 for bad
 * arguments, an unknown scene index or an input script that can't be loaded, 3 for a failed soak,
 * and 1 for other failures: window, scene, player, screenshot or stats file.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/PlayerStart.h"
#include "app/Stats.h"
#include "app/WorldStats.h"
#include "engine/ads/LocalAds.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Window.h"
#include "fpskit/FpsKitRegistration.h"
#include "game/GameRegistration.h"
#include "game/reload/BlockSetReloader.h"
#include "game/soak/SoakDriver.h"
#include "world/WorldGenerator.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kStillTimeScale = 0.01f;  // below it the world stands (the pause)

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int Run(const app::CommandLine& options) {
  // Seeded before the engine exists, so that no number drawn during start-up comes ahead of the
  // seed.
  engine::Random::Seed(options.seed);
  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.phone = options.phone;
  engineOptions.screenSize = options.size;
  engine::Engine engine(engineOptions);
  game::RegisterAllComponents();
  fpskit::RegisterFpsKitComponents();

  // A replayed script or a soak must meet the same world at the same frame, window or not.
  const bool fixedStep = options.headless || !options.inputFile.empty() || options.soakSeconds;
  // A static member, so it can be set before the scene brings a generator into being.
  world::WorldGenerator::viewDistance = options.view;
  std::unique_ptr<engine::Window> window;
  engine::GlRenderer* renderer = nullptr;
  const engine::RenderModule* renderModule = nullptr;
  if (!options.headless) {
    // Vertical sync is asked for only when real time drives the run and no rate was given; even
    // --fps 0 turns it off.
    window = engine::Window::Open({.size = options.size, .vsync = !fixedStep && !options.fps});
    if (!window) return 1;
    // `renderer` stays null in a headless run, while `renderModule` is set either way and serves
    // the final stats.
    renderModule = renderer = engine.AddModule(std::make_unique<engine::GlRenderer>(*window));
  } else {
    renderModule = engine.AddModule(std::make_unique<engine::NullRenderer>());
  }
  auto* input = engine.AddModule(std::make_unique<engine::InputModule>(engineOptions));
  input->SetScreenSize(window ? window->Size() : options.size);
  if (!options.inputFile.empty() && !input->LoadScript(options.inputFile)) return 2;
  engine.AddModule(std::make_unique<engine::GuiModule>(window.get()))->AddOverlay(engine::TouchControls::DrawOverlay);
  if (options.ads) engine.AddModule(std::make_unique<engine::LocalAds>());
  engine.AddModule(std::make_unique<engine::AudioModule>());
  engine.AddModule(std::make_unique<engine::PhysicsModule>());

  app::RunStats stats;
  // Hooked up before the first load, so that the starting scene is listed too.
  engine.OnSceneLoaded([&stats](engine::Scene& loaded) { stats.scenes.push_back(loaded.Name()); });
  std::string error;
  const std::optional<std::string> scene = app::SceneName(options.scene, engine.BuildList(), error);
  if (!scene) {
    std::fprintf(stderr, "archipelago: %s\n%s", error.c_str(), app::kUsage);
    return 2;
  }
  if (!engine.LoadSceneNow(*scene)) {
    std::fprintf(stderr, "archipelago: cannot start the scene \"%s\"\n", scene->c_str());
    return 1;
  }
  // Has to follow the load, because it searches the scene for its map and player.
  if (options.player && !app::PlacePlayer(*options.player)) return 1;
  game::BlockSetReloader::Install(options.reload);

  std::optional<app::FramePacer> pacer;
  // Asks the window whether it has vertical sync instead of relying on the request above; without
  // it the pacer holds the default rate.
  if (const std::optional<int> rate = app::PacedRate(options.fps, fixedStep, window && window->VerticalSync()))
    pacer.emplace(*rate);
  std::optional<game::SoakDriver> soak;
  if (options.soakSeconds)
    soak.emplace(*input, *options.soakSeconds * 60, options.seed.value_or(std::random_device()()));
  bool captured = true;
  Clock::time_point last = Clock::now();
  while (!engine.QuitRequested() && !(window && window->QuitRequested()) &&
         (!options.frames || stats.frames < *options.frames) && !(soak && soak->Finished())) {
    if (window) window->PollEvents([input](const SDL_Event& e) { input->HandleSdlEvent(e); });
    if (soak) soak->BeforeFrame();
    // The clock starts after the events and the soak's BeforeFrame, so neither counts as frame
    // time; AfterFrame runs before the time is taken and does count.
    const Clock::time_point start = Clock::now();
    // In real time the delta runs from start to start, so it includes the previous frame's swap
    // and sleep.
    const float delta = fixedStep ? 1.0f / 60.0f : std::chrono::duration<float>(start - last).count();
    last = start;
    engine.Frame(delta);
    // Comes before the time is taken, so that frame_ms includes the GL work still pending.
    if (options.sync && renderer) renderer->Finish();
    if (soak) soak->AfterFrame();
    stats.frameMs.Add(MillisecondsSince(start));
    ++stats.frames;
    if (!window) continue;
    const bool lastFrame = engine.QuitRequested() || (options.frames && stats.frames == *options.frames);
    // Captured ahead of the swap, which leaves the content of the back buffer undefined.
    if (lastFrame && !options.screenshotFile.empty()) captured = renderer->CaptureFrame(options.screenshotFile);
    window->SwapBuffers();
    input->ApplyCursorState();
    // Sleeping comes after the measurement, so a frame cap doesn't inflate the frame times.
    if (pacer) pacer->Wait(engine::Time::Scale() < kStillTimeScale);
  }
  stats.scene = engine.ActiveScene().Name();
  stats.world = app::WorldStats(options.probes, renderModule->LastFrame());
  if (soak) {
    stats.soak = soak->Report();
    std::printf("soak: %s\n", stats.soak.dump().c_str());
  }
  // Written before the soak's verdict is looked at, so a failed soak still leaves its figures in
  // the file.
  const bool statsWritten = options.statsFile.empty() || app::WriteStats(options.statsFile, stats);
  if (soak && !soak->Failure().empty()) {
    std::fprintf(stderr, "archipelago: soak failed: %s\n", soak->Failure().c_str());
    return 3;
  }
  return captured && statsWritten ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.commandLine) {
    std::fprintf(stderr, "archipelago: %s\n%s", parsed.error.c_str(), app::kUsage);
    return 2;
  }
  return Run(*parsed.commandLine);
}
