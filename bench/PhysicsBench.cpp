#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

namespace {
using glm::vec3;

engine::BoxCollider& AddBox(const vec3& position, const vec3& size) {
  engine::GameObject& object = engine::GameObject::Create("Box");
  object.transform().SetPosition(position);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  return box;
}

// One ray among 1,000 static boxes of mixed sizes in a 40 m cube, from outside it toward points inside.
void BM_RaycastAmongThousandBoxes(benchmark::State& state) {
  engine::Engine engine;
  engine.AddModule(std::make_unique<engine::PhysicsModule>());
  std::mt19937 random(7);
  std::uniform_real_distribution<float> inside(-20, 20), size(0.5f, 2.5f);
  for (int i = 0; i < 1000; ++i)
    AddBox({inside(random), inside(random), inside(random)}, {size(random), size(random), size(random)});
  std::vector<std::pair<vec3, vec3>> rays;
  for (int i = 0; i < 1024; ++i) {
    const vec3 origin = glm::normalize(vec3(inside(random), inside(random), inside(random))) * 40.0f;
    rays.emplace_back(origin, vec3(inside(random), inside(random), inside(random)) - origin);
  }
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto& [origin, direction] = rays[i++ & 1023];
    hits += engine::Physics::Raycast(origin, direction, 200.0f).has_value();
  }
  state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongThousandBoxes);

// One physics step with 200 awake boxes falling onto a floor and onto one another; they are dropped
// again every second of simulated time so that none settles.
void BM_StepWithTwoHundredFallingBoxes(benchmark::State& state) {
  engine::Engine engine;
  auto* physics = engine.AddModule(std::make_unique<engine::PhysicsModule>());
  AddBox({0, -0.5f, 0}, {100, 1, 100});
  std::vector<engine::Rigidbody*> bodies;
  std::vector<vec3> starts;
  for (int i = 0; i < 200; ++i) {
    const vec3 start((i % 10) * 1.1f - 5, 1 + (i / 100) * 1.2f + (i % 7) * 0.1f, ((i / 10) % 10) * 1.1f - 5);
    bodies.push_back(&AddBox(start, vec3(1)).gameObject().AddComponent<engine::Rigidbody>());
    starts.push_back(start);
  }
  engine.Frame(0);  // wakes them
  long long steps = 0;
  for (auto _ : state) {
    if (steps++ % 50 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().SetPosition(starts[i]);
        bodies[i]->transform().SetRotation(glm::angleAxis(0.1f * static_cast<float>(i), glm::normalize(vec3(1, 2, 3))));
        bodies[i]->SetVelocity(vec3(0));
        bodies[i]->SetAngularVelocity(vec3(0));
      }
      state.ResumeTiming();
    }
    physics->PhysicsStep();
  }
}
BENCHMARK(BM_StepWithTwoHundredFallingBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
