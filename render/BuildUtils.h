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

// The distinct cells around a face's four corners (at most its 3×3 neighbour plane) and, per corner in corner
// order, which of them are its a, b, c, d: each cell is read once per face, not once per corner.
struct FaceCells {
  std::array<world::Vector3i, 9> offsets;
  std::array<int, 9> chunkSteps;  // the offsets as ChunkCells index steps
  int count = 0;
  std::array<std::array<uint8_t, 4>, 4> corners;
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
    std::array<PackedLight, 9> light;  // the first face.count are set; left uninitialised as it is per face
    std::array<uint16_t, 9> opaque;
    for (int i = 0; i < face.count; ++i) {
      const world::Vector3i cell = MapCells::Step(at, face.offsets[i]);
      light[i] = cells.GetPackedLight(cell);
      opaque[i] = cells.GetFlags(cell) & kOpaque;
    }
    engine::Color32* colors = mesh.AppendColors(4);
    for (const auto& [a, b, c, d] : face.corners)
      *colors++ = MixPacked(light[a], light[b], light[c], light[d], opaque[b] & opaque[c]);
  }
  static void AddFaceLight(const ChunkCells& cells, ChunkCells::Cell at, const FaceCells& face, MeshBuilder& mesh) {
    uint8_t hidden = 0;
    for (int k = 0; k < 4; ++k) {
      const auto& corner = face.corners[k];
      if (cells.GetFlags(at + face.chunkSteps[corner[1]]) & cells.GetFlags(at + face.chunkSteps[corner[2]]) & kOpaque)
        hidden |= static_cast<uint8_t>(1u << k);
    }
    AddPlanned(cells, {&face, static_cast<uint16_t>(at), 4, hidden}, mesh);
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
    const FaceCells& face = *part.face;
    std::array<PackedLight, 9> light;  // the first face.count are set
    for (int i = 0; i < face.count; ++i) light[i] = cells.GetPackedLight(part.cell + face.chunkSteps[i]);
    for (int k = 0; k < 4; ++k) {
      const auto& [a, b, c, d] = face.corners[k];
      colors[k] = MixPacked(light[a], light[b], light[c], light[d], part.hidden >> k & 1);
    }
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
  static void AddPlanned(const ChunkCells& cells, const LightPlan::Part& part, MeshBuilder& mesh) {
    if (LightPlan* plan = mesh.GetLightPlan()) plan->parts.push_back(part);
    std::array<engine::Color32, 16> colors;
    PlannedLight(cells, part, colors.data());
    for (int i = 0; i < part.count; ++i) mesh.AddColor(colors[i]);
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
