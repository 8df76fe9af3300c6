#include "render/ChunkBuilder.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/gfx/Mesh.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"
#include "world/Chunk.h"

namespace render {

namespace {

ChunkCells& Cells() {
  static ChunkCells cells;
  return cells;
}

// The plan of the last Build.
LightPlan& BuiltPlan() {
  static LightPlan plan;
  return plan;
}

// The chunk's own stamp and those of the six chunks sharing a side with it, in StampsAround order: the cells that
// decide which faces a chunk's mesh has.
constexpr std::array<int, 7> kFaceStamps = {4, 10, 12, 13, 14, 16, 22};

bool SameFaces(const std::array<uint64_t, 27>& a, const std::array<uint64_t, 27>& b) {
  return std::all_of(kFaceStamps.begin(), kFaceStamps.end(), [&](int k) { return a[k] == b[k]; });
}

// Hands the plan of the last Build over, keeping the old plan's room for the next one.
void TakeBuiltPlan(LightPlan& plan) {
  std::swap(plan, BuiltPlan());
  BuiltPlan().parts.clear();
}

}  // namespace

MeshBuilder& ChunkBuilder::GetMeshData() {
  static MeshBuilder meshData;
  return meshData;
}

void ChunkBuilder::Build(const world::Chunk& chunk, bool onlyLight) {
  MeshBuilder& mesh = GetMeshData();
  mesh.Clear();
  ChunkCells& cells = Cells();
  cells.Fill(chunk);
  LightPlan& plan = BuiltPlan();
  plan.parts.clear();
  mesh.SetCells(&cells);
  mesh.SetLightPlan(&plan);
  const world::Map& map = chunk.GetMap();
  const world::Vector3i origin = world::Chunk::ToWorldPosition(chunk.GetPosition(), world::Vector3i::zero);
  // Cells that would add nothing (empty, or hidden on every side) are left out; the order stays x, y, z.
  for (int z = 0; z < world::Chunk::SIZE_Z; ++z) {
    for (int y = 0; y < world::Chunk::SIZE_Y; ++y) {
      for (uint32_t row = cells.GetBuildRow(y, z); row; row &= row - 1) {
        const int x = std::countr_zero(row);
        const blocks::Block* block = chunk.GetBlock(x, y, z).block;
        const world::Vector3i localPos(x, y, z);
        const world::Vector3i worldPos = origin + localPos;
        if (worldPos.y < 1) continue;  // the world's floor layer never gets geometry
        block->Build(localPos, worldPos, map, mesh, onlyLight);
      }
    }
  }
  mesh.SetCells(nullptr);
  mesh.SetLightPlan(nullptr);
  plan.colorCount = mesh.GetColors().size();
  plan.stamps = cells.GetStamps();
  plan.lightRows = cells.GetLightRows();
}

std::shared_ptr<engine::Mesh> ChunkBuilder::BuildChunk(std::shared_ptr<engine::Mesh> mesh, const world::Chunk& chunk) {
  Build(chunk, false);
  return GetMeshData().ToMesh(std::move(mesh));
}

std::shared_ptr<engine::Mesh> ChunkBuilder::BuildChunk(std::shared_ptr<engine::Mesh> mesh, const world::Chunk& chunk,
                                                       LightPlan& plan) {
  mesh = BuildChunk(std::move(mesh), chunk);
  TakeBuiltPlan(plan);
  return mesh;
}

void ChunkBuilder::BuildChunkLighting(engine::Mesh& mesh, const world::Chunk& chunk) {
  Build(chunk, true);
  mesh.SetColors(GetMeshData().GetColors());
}

bool ChunkBuilder::BuildChunkLighting(engine::Mesh& mesh, const world::Chunk& chunk, LightPlan& plan) {
  if (plan.colorCount != static_cast<size_t>(mesh.VertexCount()) || mesh.Colors().size() != plan.colorCount)
    return false;
  const std::array<uint64_t, 27> stamps = ChunkCells::StampsAround(chunk);
  if (!SameFaces(stamps, plan.stamps)) return false;
  if (stamps != plan.stamps) {
    BuildChunkLighting(mesh, chunk);
    TakeBuiltPlan(plan);
    return true;
  }
  ChunkCells& cells = Cells();
  cells.FillLight(chunk, plan.lightRows);
  // Straight over the mesh's own colours: as many as the plan makes.
  engine::Color32* colors = mesh.RewriteColors().data();
  for (const LightPlan::Part& part : plan.parts) {
    BuildUtils::PlannedLight(cells, part, colors);
    colors += part.count;
  }
  return true;
}

}  // namespace render
