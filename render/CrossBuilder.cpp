/*
 * Appends a shape of two crossing diagonal planes to a mesh and gives its 16 vertices the light of
 * the cell they stand in. Geometry and Light are templates over the source of the cells: Build
 * runs them on whatever WithCells supplies, while BuildCross and BuildCrossLight read the map
 * through MapCells. BuildCross adds no colours, so a caller has to pair it with BuildCrossLight to
 * keep the streams equally long. The overload that takes only a block needs no map.
 */
#include "render/CrossBuilder.h"

#include "blocks/CrossBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"

namespace render {

namespace {

constexpr float kN = 0.7f;

template <class Cells>
void Geometry(const Cells& cells, const glm::vec3& localPos, const world::Vector3i& worldPos, MeshBuilder& mesh) {
  const world::BlockData cell = cells.GetCell(worldPos);
  // The cast below checks nothing at run time, so this flag has to vouch for the block's type
  // first.
  if (!(cells.GetFlags(cells.At(worldPos)) & kCross)) {
    engine::Log::Error(engine::Cat("CrossBuilder: no cross block at ", worldPos.ToString(), "; geometry skipped"));
    return;
  }
  const auto& cross = static_cast<const blocks::CrossBlock&>(*cell.block);
  // Must precede AddVertices, because indices are offset by the current vertex count: with 32
  // vertices present, index 2 becomes 34.
  mesh.AddIndices(cross.GetAtlasID(), CrossBuilder::indices);
  mesh.AddVertices(CrossBuilder::vertices, localPos);
  mesh.AddNormals(CrossBuilder::normals);
  for (int quad = 0; quad < 4; ++quad) mesh.AddTexCoords(cross.GetFaceUV());
}

template <class Cells>
void Light(const Cells& cells, const world::Vector3i& pos, MeshBuilder& mesh) {
  BuildUtils::AddCellLight(cells, cells.At(pos), static_cast<int>(CrossBuilder::vertices.size()), mesh);
}

}  // namespace

// Corners 4-7 repeat 0-3, and 12-15 repeat 8-11, because the two sides of a plane need opposite
// normals.
constinit const std::array<glm::vec3, 16> CrossBuilder::vertices = {{
    {-0.5f, -0.5f, -0.5f},
    {-0.5f, 0.5f, -0.5f},
    {0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f},
    {-0.5f, -0.5f, -0.5f},
    {-0.5f, 0.5f, -0.5f},
    {0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f},
    {-0.5f, -0.5f, 0.5f},
    {-0.5f, 0.5f, 0.5f},
    {0.5f, 0.5f, -0.5f},
    {0.5f, -0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f},
    {-0.5f, 0.5f, 0.5f},
    {0.5f, 0.5f, -0.5f},
    {0.5f, -0.5f, -0.5f},
}};

constinit const std::array<glm::vec3, 16> CrossBuilder::normals = {{
    {-kN, 0, kN},
    {-kN, 0, kN},
    {-kN, 0, kN},
    {-kN, 0, kN},
    {kN, 0, -kN},
    {kN, 0, -kN},
    {kN, 0, -kN},
    {kN, 0, -kN},
    {kN, 0, kN},
    {kN, 0, kN},
    {kN, 0, kN},
    {kN, 0, kN},
    {-kN, 0, -kN},
    {-kN, 0, -kN},
    {-kN, 0, -kN},
    {-kN, 0, -kN},
}};

// The second quad of each plane reverses the winding: 3, 2, 0 on one side answers to 4, 6, 7 on
// the other.
constinit const std::array<int32_t, 24> CrossBuilder::indices = {2,  1, 0, 3,  2,  0, 4,  6,  7,  4,  5,  6,
                                                                 10, 9, 8, 11, 10, 8, 12, 14, 15, 12, 13, 14};

void CrossBuilder::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                         MeshBuilder& mesh, bool onlyLight) {
  WithCells(map, worldPos, mesh, [&](const auto& cells) {
    if (!onlyLight) Geometry(cells, glm::vec3(localPos), worldPos, mesh);
    Light(cells, worldPos, mesh);
  });
}

void CrossBuilder::BuildCross(const glm::vec3& localPos, const world::Vector3i& worldPos, const world::Map& map,
                              MeshBuilder& mesh) {
  Geometry(MapCells(map), localPos, worldPos, mesh);
}

void CrossBuilder::BuildCrossLight(const world::Map& map, const world::Vector3i& pos, MeshBuilder& mesh) {
  Light(MapCells(map), pos, mesh);
}

MeshBuilder CrossBuilder::Build(const blocks::CrossBlock& cross) {
  MeshBuilder mesh;
  mesh.AddIndices(0, indices);
  mesh.AddVertices(vertices, glm::vec3(0.0f));
  mesh.AddNormals(normals);
  for (int quad = 0; quad < 4; ++quad) mesh.AddTexCoords(cross.GetFaceUV());
  // Without a map there is no light to read, so all 16 vertices get full sunlight and no block
  // light.
  mesh.AddColors({0, 0, 0, 255}, static_cast<int32_t>(vertices.size()));
  return mesh;
}

}  // namespace render
