#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace blocks {
class CrossBlock;
}
namespace world {
class Map;
}

namespace render {

// Two crossed vertical planes, each two quads facing opposite ways; never culled, lit by its own cell.
class CrossBuilder {
 public:
  static const std::array<glm::vec3, 16> vertices;
  static const std::array<glm::vec3, 16> normals;  // components of 0.7: not unit length
  static const std::array<int32_t, 24> indices;

  static void Build(const world::Vector3i& localPos, const world::Vector3i& worldPos, const world::Map& map,
                    MeshBuilder& mesh, bool onlyLight);
  static void BuildCross(const glm::vec3& localPos, const world::Vector3i& worldPos, const world::Map& map,
                         MeshBuilder& mesh);
  static void BuildCrossLight(const world::Map& map, const world::Vector3i& pos, MeshBuilder& mesh);
  static MeshBuilder Build(const blocks::CrossBlock& cross);
};

}  // namespace render
