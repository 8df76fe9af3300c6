#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "blocks/CubeFace.h"
#include "render/ChunkCells.h"
#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace world {
class Map;
}

namespace render {

// Vertex light colours from the map's two light fields: rgb = block level / 15, a = sun level / 15.
// Cube and cactus corners average the cells around the corner; other shapes use one cell's light.
class BuildUtils {
 public:
  static glm::vec4 GetBlockLight(const world::Map& map, const world::Vector3i& pos) {
    return CellLight(MapCells(map), pos);
  }
  // a: face neighbour, b and c: edge neighbours, d: diagonal cell of the corner.
  static glm::vec4 ComputeSmoothLight(const world::Map& map, const world::Vector3i& a, const world::Vector3i& b,
                                      const world::Vector3i& c, const world::Vector3i& d) {
    return SmoothLight(MapCells(map), a, b, c, d);
  }
  // vertex: the corner's offset from the cell centre.
  static glm::vec4 GetSmoothVertexLight(const world::Map& map, const world::Vector3i& pos, const glm::vec3& vertex,
                                        blocks::CubeFace face);

  // The offsets of the cells a, b, c, d around one corner of one face.
  using Corner = std::array<world::Vector3i, 4>;
  static Corner CornerCells(const glm::vec3& vertex, blocks::CubeFace face);
  // The corner cells of a face's four corners, in corner order.
  using FaceCorners = std::array<Corner, 4>;
  static FaceCorners FaceCornerCells(const std::array<glm::vec3, 4>& quad, blocks::CubeFace face);

  // The same over any cell reader: the map (MapCells) or the cells of the chunk being built (ChunkCells).
  template <class Cells>
  static glm::vec4 CellLight(const Cells& cells, const typename Cells::Cell& cell) {
    const LightLevels levels = cells.GetLight(cell);
    const float b = Fraction(levels.block);
    return {b, b, b, Fraction(levels.sun)};
  }
  template <class Cells>
  static glm::vec4 SmoothLight(const Cells& cells, const typename Cells::Cell& a, const typename Cells::Cell& b,
                               const typename Cells::Cell& c, const typename Cells::Cell& d) {
    // rgb are equal, so one channel stands for all three: the same sums and quotients, half the work.
    const LightLevels la = cells.GetLight(a);
    const LightLevels lb = cells.GetLight(b);
    const LightLevels lc = cells.GetLight(c);
    float block = Fraction(la.block) + Fraction(lb.block) + Fraction(lc.block);
    float sun = Fraction(la.sun) + Fraction(lb.sun) + Fraction(lc.sun);
    if (cells.GetFlags(b) & cells.GetFlags(c) & kOpaque) {  // d is hidden behind b and c
      block /= 3.0f;
      sun /= 3.0f;
    } else {
      const LightLevels ld = cells.GetLight(d);
      block = (block + Fraction(ld.block)) / 4.0f;
      sun = (sun + Fraction(ld.sun)) / 4.0f;
    }
    return {block, block, block, sun};
  }
  template <class Cells>
  static glm::vec4 SmoothLight(const Cells& cells, const typename Cells::Cell& at, const Corner& corner) {
    return SmoothLight(cells, Cells::Step(at, corner[0]), Cells::Step(at, corner[1]), Cells::Step(at, corner[2]),
                       Cells::Step(at, corner[3]));
  }
  // One colour per corner of a face of the cell `at`.
  template <class Cells>
  static void AddFaceLight(const Cells& cells, const typename Cells::Cell& at, const FaceCorners& corners,
                           MeshBuilder& mesh) {
    for (const Corner& corner : corners) mesh.AddColor(SmoothLight(cells, at, corner));
  }

  static float Fraction(uint8_t level) { return kFractions[level]; }

 private:
  static const std::array<float, 256> kFractions;
};

}  // namespace render
