/*
 * Measures the engine without the game: a frame over many small components, and the copying and
 * destroying of an object hierarchy. Each benchmark builds its own engine and objects ahead of the
 * timed loop, so only the repeated work is measured.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace {

class Spinner : public engine::Component {
 public:
  // Writes the transform on every update, so the measured frame includes moved objects.
  void Update() override { transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0, 0.001f, 0)); }
};
class Ticker : public engine::Component {
 public:
  void FixedUpdate() override { ++ticks; }
  int ticks = 0;
};
// Overrides nothing, and so adds a component that has no update work of its own.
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

class Hub : public engine::Component {};
struct Wheel {
  engine::Ref<Hub> hub;
  engine::Ref<engine::Transform> trans;
  float radius = 0.5f;
  static engine::FieldTable Fields() {
    return engine::FieldTable().Add("hub", &Wheel::hub).Add("trans", &Wheel::trans).Add("radius", &Wheel::radius);
  }
};
class Rig : public engine::Component {
 public:
  std::vector<Wheel> wheels;
  // Rig lists its array and Wheel its members, so a walk through the two tables reaches the
  // references inside each record.
  static engine::FieldTable Fields() { return engine::FieldTable().Add("wheels", &Rig::wheels); }
};

// Copying a five-object template whose component refers to its four wheels through an array of
// records (what a pool of prefab copies does), then destroying the copies.
void BM_InstantiateWithReferencesInRecords(benchmark::State& state) {
  engine::Engine engine;
  engine::ComponentTypes::Register<Hub>("Hub");
  engine::ComponentTypes::Register<Rig>("Rig");
  engine::GameObject& car = engine::GameObject::Create("Car");
  Rig& rig = car.AddComponent<Rig>();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& wheel = engine::GameObject::Create("Wheel");
    wheel.transform().SetParent(&car.transform());
    // Both references point into the car's own hierarchy, since the wheel is its child; these are
    // what a copy has to deal with.
    rig.wheels.push_back({&wheel.AddComponent<Hub>(), &wheel.transform()});
  }
  constexpr int kCopies = 100;
  std::vector<engine::GameObject*> copies(kCopies);
  for (auto _ : state) {
    for (engine::GameObject*& copy : copies) copy = &engine::Instantiate(car);
    for (engine::GameObject* copy : copies) engine::Destroy(*copy);
    // Part of the timed work, so whatever the engine still does for the destroyed copies is
    // counted.
    engine.Frame(1.0f / 60.0f);
  }
  // Counts copies, not iterations: 10 iterations give 1,000 items, each a hierarchy of five
  // objects.
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_InstantiateWithReferencesInRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
