/*
 * Appends those faces of a cube that no neighbour hides, each a quad with its own light, and can
 * also build a whole cube without a map. Build runs BuildCell on the cells that WithCells
 * supplies; BuildCell looks across each face, then adds geometry through BuildFace and colours
 * through AddFaceLight. Callers that add single faces have to pair BuildFace with BuildFaceLight,
 * since the first adds no colours.
 */
#include "render/CubeBuilder.h"

#include "blocks/CubeBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"

namespace render {

using blocks::CubeFace;

namespace {

template <class Cells>
void BuildCell(const Cells& cells, const world::Vector3i& localPos, const world::Vector3i& worldPos, MeshBuilder& mesh,
               bool onlyLight) {
  const world::BlockData cell = cells.GetCell(worldPos);
  const typename Cells::Cell at = cells.At(worldPos);
  if (!(cells.GetFlags(at) & kCube)) {
    engine::Log::Error(engine::Cat("CubeBuilder: no cube at ", worldPos.ToString(), "; cell skipped"));
    return;
  }
  const auto& cube = static_cast<const blocks::CubeBlock&>(*cell.block);
  const glm::vec3 local = localPos;
  for (int i = 0; i < 6; ++i) {
    // Both modes pass this test, so with unchanged neighbours a light-only run yields colours for
    // the same faces in the same order as the full build.
    if (cells.GetFlags(Cells::Step(at, CubeBuilder::directions[i])) & CubeBuilder::kHiddenBy[i]) continue;
    if (!onlyLight) CubeBuilder::BuildFace(CubeBuilder::faces[i], cube, cell.direction, local, mesh);
    BuildUtils::AddFaceLight(cells, at, i, mesh);
  }
}

}  // namespace

void CubeBuilder::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                        MeshBuilder& mesh, bool onlyLight) {
  WithCells(map, worldPos, mesh, [&](const auto& cells) { BuildCell(cells, localPos, worldPos, mesh, onlyLight); });
}

// Entry 0 can stand for every face only while all six entries of kHiddenBy are equal; otherwise
// the face would have to be passed in.
bool CubeBuilder::IsFaceVisible(const world::Map& map, const world::Vector3i& nearPos) {
  return !(MapCells(map).GetFlags(nearPos) & kHiddenBy[0]);
}

void CubeBuilder::BuildFace(CubeFace face, const blocks::CubeBlock& cube, world::BlockDirection direction,
                            const glm::vec3& localPos, MeshBuilder& mesh) {
  const auto f = static_cast<size_t>(face);
  // Reads the vertex count, so it has to come before AddVertices.
  mesh.AddFaceIndices(cube.GetAtlasID());
  mesh.AddVertices(vertices[f], localPos);
  mesh.AddNormals(normals[f]);
  mesh.AddTexCoords(cube.GetFaceUV(face, direction));
}

void CubeBuilder::BuildFaceLight(CubeFace face, const world::Map& map, const world::Vector3i& pos, MeshBuilder& mesh) {
  BuildUtils::AddFaceLight(MapCells(map), pos, static_cast<int>(face), mesh);
}

MeshBuilder CubeBuilder::Build(const blocks::CubeBlock& cube) {
  MeshBuilder mesh;
  for (const CubeFace face : faces) {
    const auto f = static_cast<size_t>(face);
    mesh.AddFaceIndices(0);
    mesh.AddVertices(vertices[f], glm::vec3(0.0f));
    mesh.AddNormals(normals[f]);
    mesh.AddTexCoords(cube.GetFaceUV(face, world::BlockDirection::Z_PLUS));
    mesh.AddFaceColor({0, 0, 0, 255});
  }
  return mesh;
}

}  // namespace render
