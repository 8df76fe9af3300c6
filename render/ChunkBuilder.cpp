#include "render/ChunkBuilder.h"

#include <bit>

#include "engine/gfx/Mesh.h"
#include "render/ChunkCells.h"
#include "world/Chunk.h"

namespace render {

namespace {

ChunkCells& Cells() {
  static ChunkCells cells;
  return cells;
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
  mesh.SetCells(&cells);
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
}

std::shared_ptr<engine::Mesh> ChunkBuilder::BuildChunk(std::shared_ptr<engine::Mesh> mesh, const world::Chunk& chunk) {
  Build(chunk, false);
  return GetMeshData().ToMesh(std::move(mesh));
}

void ChunkBuilder::BuildChunkLighting(engine::Mesh& mesh, const world::Chunk& chunk) {
  Build(chunk, true);
  mesh.SetColors(GetMeshData().GetColors());
}

}  // namespace render
