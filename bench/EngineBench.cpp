#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0, 0.001f, 0)); }
};
class Ticker : public engine::Component {
 public:
  void FixedUpdate() override { ++ticks; }
  int ticks = 0;
};
class Idle : public engine::Component {};

// One headless frame of the engine's own work with 1,000 objects of three components each.
void BM_FrameWithThousandObjects(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& o = engine::GameObject::Create("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Ticker>();
    o.AddComponent<Idle>();
  }
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
