#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"

namespace {

// One frame of a headless engine with a looping system holding about `range(0)` particles, and
// building its mesh as the renderer would.
void BM_ParticleFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& object = engine::GameObject::Create("effect");
  object.SetActive(false);
  auto& system = object.AddComponent<engine::ParticleSystem>();
  system.looping = true;
  system.startLifetime = 1.0f;
  system.rate = static_cast<float>(state.range(0));
  system.maxParticles = static_cast<int>(state.range(0)) * 2;
  system.gravity = 1.0f;
  object.SetActive(true);
  for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);  // to a steady count
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(system.CurrentMesh()->GetBounds());
  }
  state.counters["particles"] = system.ParticleCount();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An ammunition counter: a short text changed and rebuilt every frame.
void BM_TextRebuild(benchmark::State& state) {
  engine::Engine engine;
  auto& text = engine::GameObject::Create("ammo").AddComponent<engine::TextMesh>();
  text.fontSize = 32;
  int count = 0;
  for (auto _ : state) {
    text.text = std::to_string(count++ % 1000) + " / 120";
    benchmark::DoNotOptimize(text.CurrentMesh()->GetBounds());
  }
}
BENCHMARK(BM_TextRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
