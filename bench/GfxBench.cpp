#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/platform/Window.h"

namespace {
using engine::Color32;

// A chunk-sized mesh: `quads` unit quads in a plane, four vertices each.
struct QuadData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uv;
  std::vector<Color32> colors;
  std::vector<uint32_t> indices;
};

QuadData MakeQuads(int quads) {
  QuadData d;
  for (int q = 0; q < quads; ++q) {
    const glm::vec3 o(q % 64, q / 64, 10);
    for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
      d.positions.push_back(o + glm::vec3(c, 0));
      d.uv.push_back(c);
      d.colors.push_back({200, 200, 200, 255});
    }
    const auto v = static_cast<uint32_t>(q * 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(v + i);
  }
  return d;
}

// Handing a fresh chunk's streams to a mesh (CPU side only: copies and bounds).
void BM_MeshSetStreams(benchmark::State& state) {
  const QuadData d = MakeQuads(static_cast<int>(state.range(0)));
  engine::Mesh mesh;
  for (auto _ : state) {
    mesh.Clear();
    mesh.SetVertices(d.positions);
    mesh.SetUv(d.uv);
    mesh.SetColors(d.colors);
    mesh.SetTriangles(d.indices);
    benchmark::DoNotOptimize(mesh.GetBounds());
  }
}
BENCHMARK(BM_MeshSetStreams)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// One GL frame (Mesa's software rasteriser under SDL_VIDEODRIVER=offscreen) drawing a chunk-sized
// mesh whose streams change every frame: all of them (argument 1) or only the colours (argument 0).
void BM_GlFrameAfterMeshChange(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto window = engine::Window::Open({.size = {320, 180}, .hidden = true, .vsync = false});
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::EngineOptions options;
  options.headless = false;
  engine::Engine engine(options);
  engine.AddModule(std::make_unique<engine::GlRenderer>(*window));
  engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
  const QuadData d = MakeQuads(4096);
  auto mesh = std::make_shared<engine::Mesh>();
  engine::GameObject& chunk = engine::GameObject::Create("Chunk");
  chunk.AddComponent<engine::MeshFilter>().mesh = mesh;
  chunk.AddComponent<engine::MeshRenderer>().materials = {
      std::make_shared<engine::Material>(engine::Shader::Load("VertexLit"))};
  const bool everything = state.range(0) == 1;
  mesh->SetVertices(d.positions);
  mesh->SetUv(d.uv);
  mesh->SetTriangles(d.indices);
  for (auto _ : state) {
    if (everything) {
      mesh->Clear();
      mesh->SetVertices(d.positions);
      mesh->SetUv(d.uv);
      mesh->SetTriangles(d.indices);
    }
    mesh->SetColors(d.colors);
    engine.Frame(1.0f / 60.0f);
    window->SwapBuffers();  // the frame is finished only once it is presented
  }
}
BENCHMARK(BM_GlFrameAfterMeshChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
