#include "render/CubeBuilder.h"

#include "blocks/CubeBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"

namespace render {

using blocks::CubeFace;

constinit const std::array<CubeFace, 6> CubeBuilder::faces = {CubeFace::Front, CubeFace::Back, CubeFace::Right,
                                                              CubeFace::Left,  CubeFace::Top,  CubeFace::Bottom};

constinit const std::array<world::Vector3i, 6> CubeBuilder::directions = {
    world::Vector3i::forward, world::Vector3i::back, world::Vector3i::right,
    world::Vector3i::left,    world::Vector3i::up,   world::Vector3i::down};

constinit const std::array<CubeBuilder::Quad, 6> CubeBuilder::vertices = {{
    {{{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}},      // Front
    {{{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},  // Back
    {{{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}},      // Right
    {{{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}},  // Left
    {{{0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}}},      // Top
    {{{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},  // Bottom
}};

constinit const std::array<CubeBuilder::Quad, 6> CubeBuilder::normals = {{
    {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
    {{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
    {{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
    {{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
    {{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
    {{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
}};

namespace {

const std::array<FaceCells, 6> kCorners = [] {
  std::array<FaceCells, 6> corners;
  for (int f = 0; f < 6; ++f) corners[f] = BuildUtils::FaceCellsOf(CubeBuilder::vertices[f], CubeBuilder::faces[f]);
  return corners;
}();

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
    if (cells.GetFlags(Cells::Step(at, CubeBuilder::directions[i])) & CubeBuilder::kHiddenBy[i]) continue;
    if (!onlyLight) CubeBuilder::BuildFace(CubeBuilder::faces[i], cube, cell.direction, local, mesh);
    BuildUtils::AddFaceLight(cells, at, kCorners[i], mesh);
  }
}

}  // namespace

void CubeBuilder::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                        MeshBuilder& mesh, bool onlyLight) {
  WithCells(map, worldPos, mesh, [&](const auto& cells) { BuildCell(cells, localPos, worldPos, mesh, onlyLight); });
}

bool CubeBuilder::IsFaceVisible(const world::Map& map, const world::Vector3i& nearPos) {
  return !(MapCells(map).GetFlags(nearPos) & kHiddenBy[0]);
}

void CubeBuilder::BuildFace(CubeFace face, const blocks::CubeBlock& cube, world::BlockDirection direction,
                            const glm::vec3& localPos, MeshBuilder& mesh) {
  const auto f = static_cast<size_t>(face);
  mesh.AddFaceIndices(cube.GetAtlasID());
  mesh.AddVertices(vertices[f], localPos);
  mesh.AddNormals(normals[f]);
  mesh.AddTexCoords(cube.GetFaceUV(face, direction));
}

void CubeBuilder::BuildFaceLight(CubeFace face, const world::Map& map, const world::Vector3i& pos, MeshBuilder& mesh) {
  BuildUtils::AddFaceLight(MapCells(map), pos, kCorners[static_cast<size_t>(face)], mesh);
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
