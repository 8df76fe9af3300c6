// Feeds arbitrary texts to the scene and prefab readers with every game component registered,
// then runs what a prefab text made for two frames. Prefab paths inside a text reach the real
// assets. Built and run by tools/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "game/GameRegistration.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

engine::Engine& TheEngine() {
  static engine::Engine* engine = [] {
    game::RegisterAllComponents();
    return new engine::Engine();  // headless, over the source tree's assets; lives for the whole run
  }();
  return *engine;
}

void ReadAsScene(std::string_view text) {
  engine::Scene scene("Fuzz", -1);
  engine::Engine::DeferAwake defer;
  engine::LoadSceneText(text, "fuzz.json", scene);
  for (engine::GameObject* root : scene.RootObjects()) root->SetActive(false);  // read, never run
}

void ReadAndRunAsPrefab(std::string_view text, engine::Engine& engine) {
  const std::shared_ptr<engine::Prefab> prefab = engine::LoadPrefabText(text, "fuzz.json");
  if (!prefab) return;
  engine::GameObject& copy = engine::Instantiate(*prefab);
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  engine::Destroy(copy);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = TheEngine();
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAsScene(text);
  ReadAndRunAsPrefab(text, engine);
  engine.Frame(kFrame);  // destroys what this input left
  return 0;
}
