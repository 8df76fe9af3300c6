#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

#include "blocks/CubeFace.h"
#include "engine/gfx/Color32.h"
#include "render/ChunkCells.h"
#include "render/LightPlan.h"
#include "render/MeshBuilder.h"
#include "world/Vector3i.h"

namespace world {
class Map;
}

namespace render {

// The 3×3 plane of cells in front of a face, read once per face and shared by its four corners. Cell 3 v + u sits
// at (u - 1, v - 1) along the plane's two axes, so the face neighbour a is cell 4; the plane corner (su, sv) takes
// its edge neighbours b and c at 4 + su and 4 + 3 sv and its diagonal d at 4 + su + 3 sv.
struct FaceCells {
  std::array<world::Vector3i, 9> offsets;  // from the face's cell
  std::array<int, 9> chunkSteps;           // the offsets as ChunkCells index steps
  // Per vertex, in vertex order, its plane corner: 0 (-u, -v), 1 (+u, -v), 2 (-u, +v), 3 (+u, +v).
  std::array<uint8_t, 4> cornerOfVertex;
};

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
  static FaceCells FaceCellsOf(const std::array<glm::vec3, 4>& quad, blocks::CubeFace face);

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
    return Mix(cells.GetLight(a), cells.GetLight(b), cells.GetLight(c), cells.GetLight(d),
               cells.GetFlags(b) & cells.GetFlags(c) & kOpaque);
  }
  template <class Cells>
  static glm::vec4 SmoothLight(const Cells& cells, const typename Cells::Cell& at, const Corner& corner) {
    return SmoothLight(cells, Cells::Step(at, corner[0]), Cells::Step(at, corner[1]), Cells::Step(at, corner[2]),
                       Cells::Step(at, corner[3]));
  }
  // One colour per corner of a face of the cell `at`. In a chunk build the face also joins the chunk's light plan.
  static void AddFaceLight(const MapCells& cells, const world::Vector3i& at, const FaceCells& face,
                           MeshBuilder& mesh) {
    std::array<PackedLight, 9> light;
    std::array<uint16_t, 9> flags;
    for (int i = 0; i < 9; ++i) {
      const world::Vector3i cell = MapCells::Step(at, face.offsets[i]);
      light[i] = cells.GetPackedLight(cell);
      flags[i] = cells.GetFlags(cell);
    }
    std::array<engine::Color32, 4> colors;
    FaceColors(light, HiddenCorners(flags[1], flags[3], flags[5], flags[7]), face, colors.data());
    mesh.AddColors(colors);
  }
  static void AddFaceLight(const ChunkCells& cells, ChunkCells::Cell at, const FaceCells& face, MeshBuilder& mesh) {
    const auto flags = [&](int i) { return cells.GetFlags(at + face.chunkSteps[i]); };
    AddPlanned(cells, {&face, static_cast<uint16_t>(at), 4, HiddenCorners(flags(1), flags(3), flags(5), flags(7))},
               mesh);
  }
  // `count` colours, each the light of one cell.
  static void AddCellLight(const MapCells& cells, const world::Vector3i& cell, int count, MeshBuilder& mesh) {
    mesh.AddColors(CellColor(cells.GetPackedLight(cell)), count);
  }
  static void AddCellLight(const ChunkCells& cells, ChunkCells::Cell cell, int count, MeshBuilder& mesh) {
    AddPlanned(cells, {nullptr, static_cast<uint16_t>(cell), static_cast<uint8_t>(count), 0}, mesh);
  }
  // The colours of one part of a chunk's light plan, from the light the cells hold.
  static void PlannedLight(const ChunkCells& cells, const LightPlan::Part& part, engine::Color32* colors) {
    if (!part.face) {
      std::fill(colors, colors + part.count, CellColor(cells.GetPackedLight(part.cell)));
      return;
    }
    std::array<PackedLight, 9> light;
    for (int i = 0; i < 9; ++i) light[i] = cells.GetPackedLight(part.cell + part.face->chunkSteps[i]);
    FaceColors(light, part.hidden, *part.face, colors);
  }

  // The corner colour of face neighbour a, edge neighbours b and c and diagonal d; d is left out when b and c
  // are opaque, as it is hidden behind them.
  static glm::vec4 Mix(const LightLevels& a, const LightLevels& b, const LightLevels& c, const LightLevels& d,
                       bool dHidden) {
    const Fractions f = MixFractions(a, b, c, d, dHidden);
    return {f.block, f.block, f.block, f.sun};
  }
  // The same colour packed exactly as Color32::FromVec4 packs Mix's (levels above MAX_LIGHT count as MAX_LIGHT).
  static engine::Color32 MixColor(const LightLevels& a, const LightLevels& b, const LightLevels& c,
                                  const LightLevels& d, bool dHidden) {
    return MixPacked(PackLight(a), PackLight(b), PackLight(c), PackLight(d), dHidden);
  }
  static engine::Color32 MixPacked(PackedLight a, PackedLight b, PackedLight c, PackedLight d, bool dHidden) {
    const unsigned sum = a + b + c + (dHidden ? 0u : d);
    // Each table holds the colour with only its own channels set, so one OR joins them.
    return std::bit_cast<engine::Color32>(kMixedBlock[dHidden][sum & 0xFF] | kMixedSun[dHidden][sum >> 8]);
  }

  static float Fraction(uint8_t level) { return kFractions[level]; }

 private:
  // Bit k: plane corner k leaves out its diagonal cell, as both its edge neighbours are opaque. Takes the flags of
  // the edge cells -v, -u, +u, +v (plane cells 1, 3, 5, 7).
  static uint8_t HiddenCorners(uint16_t minusV, uint16_t minusU, uint16_t plusU, uint16_t plusV) {
    const auto both = [](uint16_t b, uint16_t c) { return (b & c & kOpaque) != 0; };
    return static_cast<uint8_t>(both(minusU, minusV) | both(plusU, minusV) << 1 | both(minusU, plusV) << 2 |
                                both(plusU, plusV) << 3);
  }
  // The four vertex colours of a face from the light of its plane.
  static void FaceColors(const std::array<PackedLight, 9>& l, uint8_t hidden, const FaceCells& face,
                         engine::Color32* colors) {
    const std::array<engine::Color32, 4> corners = {
        MixPacked(l[4], l[3], l[1], l[0], hidden & 1), MixPacked(l[4], l[5], l[1], l[2], hidden >> 1 & 1),
        MixPacked(l[4], l[3], l[7], l[6], hidden >> 2 & 1), MixPacked(l[4], l[5], l[7], l[8], hidden >> 3 & 1)};
    for (int k = 0; k < 4; ++k) colors[k] = corners[face.cornerOfVertex[k]];
  }
  static void AddPlanned(const ChunkCells& cells, const LightPlan::Part& part, MeshBuilder& mesh) {
    if (LightPlan* plan = mesh.GetLightPlan()) plan->parts.push_back(part);
    std::array<engine::Color32, 16> colors;
    PlannedLight(cells, part, colors.data());
    mesh.AddColors(std::span(colors.data(), part.count));
  }
  // The colour of one cell's light, packed as Color32::FromVec4 packs CellLight's.
  static engine::Color32 CellColor(PackedLight light) {
    const uint8_t block = Pack(Fraction(light & 0xFF));
    return {block, block, block, Pack(Fraction(light >> 8))};
  }
  struct Fractions {
    float block;
    float sun;
  };
  static Fractions MixFractions(const LightLevels& a, const LightLevels& b, const LightLevels& c, const LightLevels& d,
                                bool dHidden) {
    // rgb are equal, so one channel stands for all three: the same sums and quotients, half the work.
    float block = Fraction(a.block) + Fraction(b.block) + Fraction(c.block);
    float sun = Fraction(a.sun) + Fraction(b.sun) + Fraction(c.sun);
    if (dHidden) {
      block /= 3.0f;
      sun /= 3.0f;
    } else {
      block = (block + Fraction(d.block)) / 4.0f;
      sun = (sun + Fraction(d.sun)) / 4.0f;
    }
    return {block, sun};
  }
  // One channel rounded as Color32::FromVec4 rounds it.
  static uint8_t Pack(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

  static const std::array<float, 256> kFractions;
  // By whether d is hidden and by the sum of the three or four levels: the packed Mix. Packing the quotient of
  // the summed fractions depends only on the sum of the levels (for levels 0..15; tested for every combination).
  // By whether d is hidden and by the sum of the three or four levels: Mix packed, with only the block channels
  // (kMixedBlock) or the sun channel (kMixedSun) set, as bits.
  using MixTable = std::array<std::array<uint32_t, 64>, 2>;
  static MixTable MixTableOf(bool sun);
  static const MixTable kMixedBlock;
  static const MixTable kMixedSun;
};

}  // namespace render
