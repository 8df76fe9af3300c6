#include <benchmark/benchmark.h>

#include "engine/input/InputModule.h"

namespace {

// A frame on which N fingers land, then the frame on which they all lift, as a script would feed
// them; on a phone the on-screen controls read every finger. The work should grow with N alone.
void BM_ManyTouchesInOneFrame(benchmark::State& state, bool phone) {
  const int fingers = static_cast<int>(state.range(0));
  engine::InputModule input(engine::EngineOptions{.phone = phone, .screenSize = {1280, 720}});
  for (auto _ : state) {
    for (int id = 0; id < fingers; ++id)
      input.TouchEvent(id, engine::TouchPhase::Began, {static_cast<float>(id % 1280), 300.0f});
    input.BeginFrame();
    for (int id = 0; id < fingers; ++id)
      input.TouchEvent(id, engine::TouchPhase::Ended, {static_cast<float>(id % 1280), 300.0f});
    input.BeginFrame();
    input.BeginFrame();
  }
  state.SetComplexityN(fingers);
}
BENCHMARK_CAPTURE(BM_ManyTouchesInOneFrame, desktop, false)
    ->Range(1000, 200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManyTouchesInOneFrame, phone, true)
    ->Range(1000, 200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
