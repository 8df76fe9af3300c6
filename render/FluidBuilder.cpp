/*
 * Appends the visible faces of a liquid cell, using the cube's corner, normal and direction tables
 * but its own rule for what hides a face. Build and IsFaceVisible both decide through Visible, so
 * whole cells and single faces agree. BuildFace adds a face without colours; FaceLight supplies
 * them, directly from BuildCell or through BuildFaceLight.
 */
#include "render/FluidBuilder.h"

#include "blocks/FluidBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "render/BuildUtils.h"
#include "render/ChunkCells.h"
#include "render/CubeBuilder.h"

namespace render {

using blocks::CubeFace;

namespace {

// The flags are those of the cell across the face. CubeFace values index kHiddenBy here and
// CubeBuilder's tables elsewhere, so they must follow the order of CubeBuilder::faces.
bool Visible(CubeFace face, uint16_t nearFlags) {
  return !(nearFlags & FluidBuilder::kHiddenBy[static_cast<size_t>(face)]);
}

template <class Cells>
void FaceLight(const Cells& cells, CubeFace face, const world::Vector3i& pos, MeshBuilder& mesh) {
  // Four colours are enough for both sides, because the inside triangles reuse the face's four
  // corners.
  BuildUtils::AddCellLight(cells, cells.At(pos + CubeBuilder::directions[static_cast<size_t>(face)]), 4, mesh);
}

template <class Cells>
void BuildCell(const Cells& cells, const world::Vector3i& localPos, const world::Vector3i& worldPos, MeshBuilder& mesh,
               bool onlyLight) {
  const world::BlockData cell = cells.GetCell(worldPos);
  if (!(cells.GetFlags(cells.At(worldPos)) & kFluid)) {
    engine::Log::Error(engine::Cat("FluidBuilder: no liquid at ", worldPos.ToString(), "; cell skipped"));
    return;
  }
  const auto& fluid = static_cast<const blocks::FluidBlock&>(*cell.block);
  const glm::vec3 local = localPos;
  for (int i = 0; i < 6; ++i) {
    const CubeFace face = CubeBuilder::faces[i];
    if (!Visible(face, cells.GetFlags(cells.At(worldPos + CubeBuilder::directions[i])))) continue;
    // Skipping only the geometry keeps the colours in the same face order as in a full build.
    if (!onlyLight) FluidBuilder::BuildFace(face, fluid, local, mesh);
    FaceLight(cells, face, worldPos, mesh);
  }
}

}  // namespace

void FluidBuilder::Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                         MeshBuilder& mesh, bool onlyLight) {
  WithCells(map, worldPos, mesh, [&](const auto& cells) { BuildCell(cells, localPos, worldPos, mesh, onlyLight); });
}

bool FluidBuilder::IsFaceVisible(const world::Map& map, const world::Vector3i& nearPos, CubeFace face) {
  return Visible(face, MapCells(map).GetFlags(nearPos));
}

void FluidBuilder::BuildFace(CubeFace face, const blocks::FluidBlock& fluid, const glm::vec3& localPos,
                             MeshBuilder& mesh) {
  const auto f = static_cast<size_t>(face);
  mesh.AddFaceIndices(fluid.GetAtlasID());
  // Both index calls must come before AddVertices so that they start from the same vertex count.
  // With 8 vertices present the outside gets 10, 9, 8 and 11, 10, 8, and the inside 8, 9, 10 and
  // 8, 10, 11.
  mesh.AddIndices(fluid.GetAtlasID(), kInsideIndices);
  mesh.AddVertices(CubeBuilder::vertices[f], localPos);
  mesh.AddNormals(CubeBuilder::normals[f]);
  mesh.AddTexCoords(fluid.GetFaceUV());
}

void FluidBuilder::BuildFaceLight(CubeFace face, const world::Map& map, const world::Vector3i& pos, MeshBuilder& mesh) {
  FaceLight(MapCells(map), face, pos, mesh);
}

MeshBuilder FluidBuilder::Build(const blocks::FluidBlock& fluid) {
  MeshBuilder mesh;
  for (const CubeFace face : CubeBuilder::faces) {
    const auto f = static_cast<size_t>(face);
    // Only the outside is drawn here; the inside triangles of BuildFace are left out.
    mesh.AddFaceIndices(0);
    mesh.AddVertices(CubeBuilder::vertices[f], glm::vec3(0.0f));
    mesh.AddNormals(CubeBuilder::normals[f]);
    mesh.AddTexCoords(fluid.GetFaceUV());
    mesh.AddFaceColor({0, 0, 0, 255});
  }
  return mesh;
}

}  // namespace render
