#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "blocks/CubeFace.h"
#include "render/ChunkCells.h"
#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace blocks {
class FluidBlock;
}
namespace world {
class Map;
}

namespace render {

// Liquid cubes, on the cube's tables, one flat colour per face: the light of the cell the face looks into.
// In a chunk every face is drawn from both sides, so the surface still shows to an eye under it.
class FluidBuilder {
 public:
  // Per face, the neighbour flags that hide it.
  static constexpr std::array<uint16_t, 6> kHiddenBy = {kFilled, kFilled, kFilled, kFilled, kFluid, kFilled};
  // The face's quad again, wound to face into the liquid; it shares the face's corners and colours.
  static constexpr std::array<int32_t, 6> kInsideIndices = {0, 1, 2, 0, 2, 3};

  static void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                    MeshBuilder& mesh, bool onlyLight);
  // The top shows unless more liquid lies above; the other faces only toward empty cells.
  static bool IsFaceVisible(const world::Map& map, const world::Vector3i& nearPos, blocks::CubeFace face);
  static void BuildFace(blocks::CubeFace face, const blocks::FluidBlock& fluid, const glm::vec3& localPos,
                        MeshBuilder& mesh);
  static void BuildFaceLight(blocks::CubeFace face, const world::Map& map, const world::Vector3i& pos,
                             MeshBuilder& mesh);
  static MeshBuilder Build(const blocks::FluidBlock& fluid);
};

}  // namespace render
