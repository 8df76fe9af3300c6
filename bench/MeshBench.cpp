/*
 * Times turning a chunk into a mesh, either as a complete build or as a refresh of the vertex
 * colours alone. Both helpers fill a test world through a member-function pointer, build the chunk
 * once before the loop, and then repeat the work on that mesh, so the first build stays out of the
 * figures.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/gfx/Mesh.h"
#include "render/ChunkBuilder.h"
#include "render/RenderTestWorld.h"

namespace {

void BuildChunkFull(benchmark::State& state, void (render_test::TestWorld::*fill)(), world::Vector3i chunkPos) {
  render_test::TestWorld world;
  (world.*fill)();
  const world::Chunk& chunk = world.ChunkAt(chunkPos);
  std::shared_ptr<engine::Mesh> mesh = render::ChunkBuilder::BuildChunk(nullptr, chunk);
  for (auto _ : state) {
    // The previous mesh is moved in and the result assigned back, so each pass offers the builder
    // an existing mesh, unlike the null of the first build.
    mesh = render::ChunkBuilder::BuildChunk(std::move(mesh), chunk);
    benchmark::DoNotOptimize(mesh.get());
  }
  // The pointer is tested first, so a build that yields no mesh counts as 0 vertices.
  state.counters["vertices"] = mesh ? mesh->VertexCount() : 0;
}

// planned: the renderer's path, the full build's light plan with only the light read again; otherwise the face
// tests and blocks are read again too, as when a cell the plan rests on has changed.
void BuildChunkLight(benchmark::State& state, void (render_test::TestWorld::*fill)(), world::Vector3i chunkPos,
                     bool planned) {
  render_test::TestWorld world;
  (world.*fill)();
  const world::Chunk& chunk = world.ChunkAt(chunkPos);
  render::LightPlan plan;
  // The plan comes from this build and the world is not edited afterwards, so every pass can work
  // from the same one.
  const std::shared_ptr<engine::Mesh> mesh = render::ChunkBuilder::BuildChunk(nullptr, chunk, plan);
  for (auto _ : state) {
    if (planned) {
      // A false return is reported as an error, so that a refused plan does not pass for a fast
      // lighting update.
      if (!render::ChunkBuilder::BuildChunkLighting(*mesh, chunk, plan)) state.SkipWithError("the plan is stale");
    } else {
      render::ChunkBuilder::BuildChunkLighting(*mesh, chunk);
    }
    benchmark::DoNotOptimize(mesh->Colors().data());
  }
  state.counters["colors"] = static_cast<double>(mesh->Colors().size());
}

void BM_BuildChunk_Surface(benchmark::State& state) {
  BuildChunkFull(state, &render_test::TestWorld::FillSurface, {0, 3, 0});
}
void BM_BuildLightOnly_Surface(benchmark::State& state) {
  BuildChunkLight(state, &render_test::TestWorld::FillSurface, {0, 3, 0}, true);
}
// Uses the same fill and chunk as the planned case, so the gap between the two times is what the
// plan saves.
void BM_BuildLightOnlyUnplanned_Surface(benchmark::State& state) {
  BuildChunkLight(state, &render_test::TestWorld::FillSurface, {0, 3, 0}, false);
}
void BM_BuildChunk_Checkerboard(benchmark::State& state) {
  BuildChunkFull(state, &render_test::TestWorld::FillCheckerboard, {0, 1, 0});
}
void BM_BuildLightOnly_Checkerboard(benchmark::State& state) {
  BuildChunkLight(state, &render_test::TestWorld::FillCheckerboard, {0, 1, 0}, true);
}

BENCHMARK(BM_BuildChunk_Surface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLightOnly_Surface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLightOnlyUnplanned_Surface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildChunk_Checkerboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildLightOnly_Checkerboard)->Unit(benchmark::kMicrosecond);

}  // namespace
