#pragma once
#include <array>
#include <glm/vec3.hpp>

#include "blocks/CubeFace.h"
#include "render/CubeBuilder.h"
#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace blocks {
class CactusBlock;
}
namespace world {
class Map;
}

namespace render {

// Cubes whose four sides are pulled in to 7/16 from the centre; top and bottom are the cube's.
class CactusBuilder {
 public:
  static constexpr std::array<CubeBuilder::Quad, 6> vertices = {{
      {{{-0.5f, -0.5f, 0.4375f}, {-0.5f, 0.5f, 0.4375f}, {0.5f, 0.5f, 0.4375f}, {0.5f, -0.5f, 0.4375f}}},
      {{{0.5f, -0.5f, -0.4375f}, {0.5f, 0.5f, -0.4375f}, {-0.5f, 0.5f, -0.4375f}, {-0.5f, -0.5f, -0.4375f}}},
      {{{0.4375f, -0.5f, 0.5f}, {0.4375f, 0.5f, 0.5f}, {0.4375f, 0.5f, -0.5f}, {0.4375f, -0.5f, -0.5f}}},
      {{{-0.4375f, -0.5f, -0.5f}, {-0.4375f, 0.5f, -0.5f}, {-0.4375f, 0.5f, 0.5f}, {-0.4375f, -0.5f, 0.5f}}},
      {{{0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}}},
      {{{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},
  }};
  static constexpr const std::array<CubeBuilder::Quad, 6>& normals = CubeBuilder::normals;  // faces point as a cube's
  // Per face, the neighbour flags that hide it (none for the sides).
  static constexpr std::array<uint16_t, 6> kHiddenBy = {0, 0, 0, 0, kOpaqueCube | kCactus, kOpaqueCube | kCactus};

  static void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                    MeshBuilder& mesh, bool onlyLight);
  // Sides always; top and bottom unless an opaque cube or a cactus covers them.
  static bool IsFaceVisible(const world::Map& map, blocks::CubeFace face, const world::Vector3i& nearPos);
  static void BuildFace(blocks::CubeFace face, const blocks::CactusBlock& cactus, const glm::vec3& localPos,
                        MeshBuilder& mesh);
  static void BuildFaceLight(blocks::CubeFace face, const world::Map& map, const world::Vector3i& pos,
                             MeshBuilder& mesh);
  static MeshBuilder Build(const blocks::CactusBlock& cactus);
};

}  // namespace render
