/*
 * Adds cactus blocks to a mesh, leaving out faces that the neighbouring cell hides. The map
 * overload of Build picks a cell reader and hands over to BuildCell, which emits geometry and
 * light face by face, or light alone. The overload taking only a block makes a free-standing mesh
 * without a map.
 */
#include "render/CactusBuilder.h"

#include "blocks/CactusBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"

namespace render {

using blocks::CubeFace;

namespace {

// A cactus lights its faces on the cube's face planes: its corners have the same signs.
static_assert([] {
  // AddFaceLight reads its cells from kCubeFaceCells and not from the cactus's own vertices, so a
  // vertex change that breaks the match must stop the build.
  for (int f = 0; f < 6; ++f)
    if (BuildUtils::FaceCellsOf(CactusBuilder::vertices[f], CubeBuilder::faces[f]) != kCubeFaceCells[f]) return false;
  return true;
}());

bool Visible(CubeFace face, uint16_t nearFlags) {
  return !(nearFlags & CactusBuilder::kHiddenBy[static_cast<size_t>(face)]);
}

template <class Cells>
void BuildCell(const Cells& cells, const world::Vector3i& localPos, const world::Vector3i& worldPos, MeshBuilder& mesh,
               bool onlyLight) {
  const world::BlockData cell = cells.GetCell(worldPos);
  // This test must come before the static_cast below, which does not check the block's type
  // itself.
  if (!(cells.GetFlags(cells.At(worldPos)) & kCactus)) {
    engine::Log::Error(engine::Cat("CactusBuilder: no cactus at ", worldPos.ToString(), "; cell skipped"));
    return;
  }
  const auto& cactus = static_cast<const blocks::CactusBlock&>(*cell.block);
  const glm::vec3 local = localPos;
  for (int i = 0; i < 6; ++i) {
    const CubeFace face = CubeBuilder::faces[i];
    // Hidden faces are skipped in both modes, so for the same cells a light-only pass yields its
    // colours in the same face order as a full build.
    if (!Visible(face, cells.GetFlags(cells.At(worldPos + CubeBuilder::directions[i])))) continue;
    if (!onlyLight) CactusBuilder::BuildFace(face, cactus, local, mesh);
    BuildUtils::AddFaceLight(cells, cells.At(worldPos), i, mesh);
  }
}

}  // namespace

void CactusBuilder::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                          MeshBuilder& mesh, bool onlyLight) {
  // The lambda is generic because the reader's type varies; BuildCell is instantiated for each
  // one.
  WithCells(map, worldPos, mesh, [&](const auto& cells) { BuildCell(cells, localPos, worldPos, mesh, onlyLight); });
}

bool CactusBuilder::IsFaceVisible(const world::Map& map, CubeFace face, const world::Vector3i& nearPos) {
  // `nearPos` is the neighbour in front of the face, not the cactus's own cell.
  return Visible(face, MapCells(map).GetFlags(nearPos));
}

void CactusBuilder::BuildFace(CubeFace face, const blocks::CactusBlock& cactus, const glm::vec3& localPos,
                              MeshBuilder& mesh) {
  const auto f = static_cast<size_t>(face);
  mesh.AddFaceIndices(cactus.GetAtlasID());
  mesh.AddVertices(vertices[f], localPos);
  mesh.AddNormals(normals[f]);
  // GetFaceUV must give a result for each face, as it is dereferenced directly.
  mesh.AddTexCoords(*cactus.GetFaceUV(face));
}

void CactusBuilder::BuildFaceLight(CubeFace face, const world::Map& map, const world::Vector3i& pos,
                                   MeshBuilder& mesh) {
  BuildUtils::AddFaceLight(MapCells(map), pos, static_cast<int>(face), mesh);
}

MeshBuilder CactusBuilder::Build(const blocks::CactusBlock& cactus) {
  MeshBuilder mesh;
  for (const CubeFace face : CubeBuilder::faces) {
    const auto f = static_cast<size_t>(face);
    mesh.AddFaceIndices(0);
    mesh.AddVertices(vertices[f], glm::vec3(0.0f));
    mesh.AddNormals(normals[f]);
    mesh.AddTexCoords(*cactus.GetFaceUV(face));
    // Vertex colours hold block light in rgb and sun light in alpha, so this means full sun and no
    // block light.
    mesh.AddFaceColor({0, 0, 0, 255});
  }
  return mesh;
}

}  // namespace render
