#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Stats.h"
#include "app/WorldStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Window.h"
#include "game/GameRegistration.h"
#include "game/soak/SoakDriver.h"

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The scene argument is a build index when it is all digits, else a scene name.
std::string SceneName(const std::string& argument, const std::vector<std::string>& buildList) {
  if (argument.find_first_not_of("0123456789") != std::string::npos) return argument;
  const size_t index = std::stoul(argument);
  return index < buildList.size() ? buildList[index] : argument;
}

int Run(const app::CommandLine& options) {
  engine::Random::Seed(options.seed);
  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.phone = options.phone;
  engineOptions.screenSize = options.size;
  engine::Engine engine(engineOptions);
  game::RegisterAllComponents();

  std::unique_ptr<engine::Window> window;
  engine::GlRenderer* renderer = nullptr;
  if (!options.headless) {
    window = engine::Window::Open({.size = options.size});
    if (!window) return 1;
    renderer = engine.AddModule(std::make_unique<engine::GlRenderer>(*window));
  } else {
    engine.AddModule(std::make_unique<engine::NullRenderer>());
  }
  auto* input = engine.AddModule(std::make_unique<engine::InputModule>(engineOptions));
  input->SetScreenSize(window ? window->Size() : options.size);
  if (!options.inputFile.empty() && !input->LoadScript(options.inputFile)) return 2;
  engine.AddModule(std::make_unique<engine::GuiModule>(window.get()))->AddOverlay(engine::TouchControls::DrawOverlay);

  const std::string scene = SceneName(options.scene, engine.BuildList());
  if (!engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "archipelago: cannot start the scene \"%s\"\n", scene.c_str());
    return 1;
  }

  std::optional<game::SoakDriver> soak;
  if (options.soakSeconds)
    soak.emplace(*input, *options.soakSeconds * 60, options.seed.value_or(std::random_device()()));
  app::RunStats stats;
  Clock::time_point last = Clock::now();
  while (!engine.QuitRequested() && !(window && window->QuitRequested()) &&
         (!options.frames || stats.frames < *options.frames) && !(soak && soak->Finished())) {
    if (window) window->PollEvents([input](const SDL_Event& e) { input->HandleSdlEvent(e); });
    if (soak) soak->BeforeFrame();
    const Clock::time_point start = Clock::now();
    // A replayed script must meet the same world at the same frame, window or not.
    const bool fixedStep = options.headless || !options.inputFile.empty() || soak;
    const float delta = fixedStep ? 1.0f / 60.0f : std::chrono::duration<float>(start - last).count();
    last = start;
    engine.Frame(delta);
    if (soak) soak->AfterFrame();
    stats.frameMs.push_back(MillisecondsSince(start));
    ++stats.frames;
    if (!window) continue;
    const bool lastFrame = engine.QuitRequested() || (options.frames && stats.frames == *options.frames);
    if (lastFrame && !options.screenshotFile.empty()) renderer->CaptureFrame(options.screenshotFile);
    window->SwapBuffers();
    input->ApplyCursorState();
  }
  stats.scene = engine.ActiveScene().Name();
  stats.world = app::WorldStats(options.probes);
  if (soak) {
    stats.soak = soak->Report();
    std::printf("soak: %s\n", stats.soak.dump().c_str());
  }
  if (!options.statsFile.empty() && !app::WriteStats(options.statsFile, stats)) return 1;
  if (soak && !soak->Failure().empty()) {
    std::fprintf(stderr, "archipelago: soak failed: %s\n", soak->Failure().c_str());
    return 3;
  }
  return 0;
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
