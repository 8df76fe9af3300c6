#pragma once
#include <array>
#include <glm/vec3.hpp>

#include "blocks/CubeFace.h"
#include "render/ChunkCells.h"
#include "render/MeshBuilder.h"
#include "world/BlockDirection.h"
#include "world/Vector3i.h"

namespace blocks {
class CubeBlock;
}
namespace world {
class Map;
}

namespace render {

// Full cubes. Its face tables (corners bottom-right, top-right, top-left, bottom-left seen from outside)
// also serve the liquid, and its direction table serves every face-based shape.
class CubeBuilder {
 public:
  using Quad = std::array<glm::vec3, 4>;
  static constexpr std::array<blocks::CubeFace, 6> faces = {blocks::CubeFace::Front, blocks::CubeFace::Back,
                                                            blocks::CubeFace::Right, blocks::CubeFace::Left,
                                                            blocks::CubeFace::Top,   blocks::CubeFace::Bottom};
  // Outward step of each face.
  static constexpr std::array<world::Vector3i, 6> directions = {world::Vector3i::forward, world::Vector3i::back,
                                                                world::Vector3i::right,   world::Vector3i::left,
                                                                world::Vector3i::up,      world::Vector3i::down};
  static constexpr std::array<Quad, 6> vertices = {{
      {{{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}},      // Front
      {{{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},  // Back
      {{{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}},      // Right
      {{{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}},  // Left
      {{{0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}}},      // Top
      {{{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},  // Bottom
  }};
  static constexpr std::array<Quad, 6> normals = {{
      {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
      {{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
      {{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
      {{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
      {{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
      {{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
  }};
  // Per face, the neighbour flags that hide it.
  static constexpr std::array<uint16_t, 6> kHiddenBy = {kOpaqueCube, kOpaqueCube, kOpaqueCube,
                                                        kOpaqueCube, kOpaqueCube, kOpaqueCube};

  // Appends the visible faces of the cube at worldPos (only their colours when onlyLight).
  static void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                    MeshBuilder& mesh, bool onlyLight);
  // Hidden only by an opaque cube.
  static bool IsFaceVisible(const world::Map& map, const world::Vector3i& nearPos);
  static void BuildFace(blocks::CubeFace face, const blocks::CubeBlock& cube, world::BlockDirection direction,
                        const glm::vec3& localPos, MeshBuilder& mesh);
  static void BuildFaceLight(blocks::CubeFace face, const world::Map& map, const world::Vector3i& pos,
                             MeshBuilder& mesh);
  // All six faces around the origin, in list 0, lit by full sun; the front tile on +z.
  static MeshBuilder Build(const blocks::CubeBlock& cube);
};

}  // namespace render
