#include <benchmark/benchmark.h>

#include <cmath>

#include "blocks/CubeBlock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "player/CharacterCollider.h"
#include "player/MapRayIntersection.h"
#include "world/Map.h"

namespace {

// Solid stone around a room of 4 × 3 × 4 air cells whose far corner lies on chunk borders (x and z = 15 | 16).
void CarveCave(world::Map& map, const blocks::Block& stone) {
  for (int x = 8; x < 20; ++x)
    for (int y = 0; y < 12; ++y)
      for (int z = 8; z < 20; ++z) {
        const bool room = x >= 12 && x <= 15 && y >= 4 && y <= 6 && z >= 12 && z <= 15;
        if (!room) map.SetBlock(&stone, x, y, z);
      }
}

// One physics step of a body walking diagonally into the room's corner, grounded: floor and both walls push.
void BM_CharacterCollider_MoveIntoCaveCorner(benchmark::State& state) {
  engine::Engine engine;
  blocks::CubeBlock stone;
  auto& map = engine::GameObject::Create("World").AddComponent<world::Map>();
  CarveCave(map, stone);
  engine::GameObject& body = engine::GameObject::Create("Player");
  body.transform().SetPosition({15.1f, 3.5f, 15.1f});
  auto& collider = body.AddComponent<player::CharacterCollider>();
  const glm::vec3 step(0.06f, -0.008f, 0.06f);
  for (auto _ : state) {
    collider.Move(step);
    benchmark::DoNotOptimize(collider.GetDeltaPosition());
  }
  if (!collider.IsGrounded()) state.SkipWithError("the body is not standing in the corner");
}
BENCHMARK(BM_CharacterCollider_MoveIntoCaveCorner)->Unit(benchmark::kMicrosecond);

// The builder's cursor ray: reach 10 along a space diagonal of the cave (the largest box, 343 cells).
void BM_MapRayIntersection_DiagonalInCave(benchmark::State& state) {
  blocks::CubeBlock stone;
  world::Map map;
  CarveCave(map, stone);
  const float d = 1.0f / std::sqrt(3.0f);
  const engine::Ray ray{{12.0f, 4.5f, 12.0f}, {d, d, d}};
  for (auto _ : state) benchmark::DoNotOptimize(player::MapRayIntersection::Intersection(map, ray, 10.0f));
}
BENCHMARK(BM_MapRayIntersection_DiagonalInCave)->Unit(benchmark::kMicrosecond);

}  // namespace
