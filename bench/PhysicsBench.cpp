#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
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

// One walking step of a character (6 m/s for one physics step, pushed down to keep to the ground) in a
// 20 m room of 50 colliders: walls, crates, steps and a ramp. The walker turns along a 4 m circle that
// drifts as it meets things: it crosses the floor, slides along crates and climbs the low ones; every 600
// moves it starts again.
void BM_CharacterMoveInClutteredRoom(benchmark::State& state) {
  engine::Engine engine;
  engine.AddModule(std::make_unique<engine::PhysicsModule>());
  AddBox({0, -0.5f, 0}, {20, 1, 20});
  for (const vec3& wall : {vec3(10, 2, 0), vec3(-10, 2, 0), vec3(0, 2, 10), vec3(0, 2, -10)})
    AddBox(wall, wall.x != 0 ? vec3(0.5f, 4, 20) : vec3(20, 4, 0.5f));
  for (int i = 0; i < 4; ++i) AddBox({6, 0.125f * (i + 1), -6 + 1.0f * i}, {3, 0.25f * (i + 1), 1});
  AddBox({-5, 0, 5}, {4, 1, 8}).transform().SetRotation(glm::angleAxis(glm::radians(-20.0f), vec3(1, 0, 0)));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-8, 8), size(0.2f, 1.5f);
  for (int i = 0; i < 40; ++i) {
    const vec3 box(size(random), size(random), size(random));
    AddBox({across(random), box.y / 2, across(random)}, box);
  }
  engine::GameObject& walker = engine::GameObject::Create("Walker");
  walker.transform().SetPosition({0, 0.1f, 0});
  auto& controller = walker.AddComponent<engine::CharacterController>();
  controller.center = {0, 1, 0};
  float heading = 0;
  long long grounded = 0, free = 0, raised = 0;
  long long moves = 0;
  for (auto _ : state) {
    if (moves++ % 600 == 0) {  // the same walk over and over, so runs compare
      walker.transform().SetPosition({0, 0.1f, 0});
      heading = 0;
    }
    heading += 0.03f;
    const vec3 step = vec3(std::sin(heading), 0, std::cos(heading)) * 6.0f * engine::Time::kFixedDelta;
    const vec3 before = walker.transform().Position();
    controller.Move(step + vec3(0, -0.3f, 0));
    const vec3 moved = walker.transform().Position() - before;
    grounded += controller.IsGrounded();
    free += glm::length(vec3(moved.x, 0, moved.z)) > 0.9f * glm::length(step);
    raised += walker.transform().Position().y > 0.2f;
  }
  const auto share = [&](long long count) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
  };
  state.counters["groundedShare"] = share(grounded);
  state.counters["freeShare"] = share(free);      // moves not slowed by what they touched
  state.counters["raisedShare"] = share(raised);  // moves ending on a step, a crate or the ramp
}
BENCHMARK(BM_CharacterMoveInClutteredRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
