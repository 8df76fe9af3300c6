#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>
#include <utility>

#include "blocks/CubeFace.h"
#include "engine/gfx/Color32.h"
#include "render/ChunkCells.h"
#include "render/CubeBuilder.h"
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
  constexpr bool operator==(const FaceCells&) const = default;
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
  static constexpr Corner CornerCells(const glm::vec3& vertex, blocks::CubeFace face) {
    const int dx = vertex.x >= 0 ? 1 : -1;
    const int dy = vertex.y >= 0 ? 1 : -1;
    const int dz = vertex.z >= 0 ? 1 : -1;
    switch (face) {
      case blocks::CubeFace::Top:
      case blocks::CubeFace::Bottom:
        return {{{0, dy, 0}, {dx, dy, 0}, {0, dy, dz}, {dx, dy, dz}}};
      case blocks::CubeFace::Right:
      case blocks::CubeFace::Left:
        return {{{dx, 0, 0}, {dx, dy, 0}, {dx, 0, dz}, {dx, dy, dz}}};
      case blocks::CubeFace::Front:
      case blocks::CubeFace::Back:
        break;
    }
    return {{{0, 0, dz}, {dx, 0, dz}, {0, dy, dz}, {dx, dy, dz}}};
  }
  static constexpr FaceCells FaceCellsOf(const std::array<glm::vec3, 4>& quad, blocks::CubeFace face) {
    // The plane's axes from one corner: b lies from a along u, c along v (the corner's own signs removed).
    const Corner first = CornerCells(quad[0], face);
    const auto axis = [](const world::Vector3i& step) {
      const auto positive = [](int v) { return v < 0 ? -v : v; };
      return world::Vector3i(positive(step.x), positive(step.y), positive(step.z));
    };
    const world::Vector3i u = axis(first[1] - first[0]);
    const world::Vector3i v = axis(first[2] - first[0]);
    const auto scaled = [](const world::Vector3i& w, int k) { return world::Vector3i(w.x * k, w.y * k, w.z * k); };
    const auto along = [](const world::Vector3i& d, const world::Vector3i& w) {
      return d.x * w.x + d.y * w.y + d.z * w.z;
    };
    FaceCells cells{};
    for (int i = 0; i < 9; ++i) {
      cells.offsets[i] = first[0] + scaled(u, i % 3 - 1) + scaled(v, i / 3 - 1);
      cells.chunkSteps[i] = ChunkCells::Step(0, cells.offsets[i]);
    }
    for (size_t k = 0; k < quad.size(); ++k) {
      const Corner corner = CornerCells(quad[k], face);
      const world::Vector3i d = corner[3] - corner[0];
      cells.cornerOfVertex[k] = static_cast<uint8_t>((along(d, u) > 0) | (along(d, v) > 0) << 1);
    }
    return cells;
  }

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
  // One colour per corner of the face `face` (a CubeFace) of the cell `at`, on the cube's face planes (a cactus's
  // corners have the same signs). In a chunk build the face also joins the chunk's light plan.
  static void AddFaceLight(const MapCells& cells, const world::Vector3i& at, int face, MeshBuilder& mesh);
  static void AddFaceLight(const ChunkCells& cells, ChunkCells::Cell at, int face, MeshBuilder& mesh);
  // `count` colours, each the light of one cell.
  static void AddCellLight(const MapCells& cells, const world::Vector3i& cell, int count, MeshBuilder& mesh) {
    mesh.AddColors(CellColor(cells.GetPackedLight(cell)), count);
  }
  static void AddCellLight(const ChunkCells& cells, ChunkCells::Cell cell, int count, MeshBuilder& mesh) {
    AddPlanned(cells, {static_cast<uint16_t>(cell), LightPlan::kCellLight, static_cast<uint8_t>(count), 0}, mesh);
  }
  // The colours of one part of a chunk's light plan, from the light the cells hold.
  static void PlannedLight(const ChunkCells& cells, const LightPlan::Part& part, engine::Color32* colors);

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
    return std::bit_cast<engine::Color32>(MixBits(a, b, c, d, dHidden));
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
  // MixPacked as the colour's bits: each table holds the colour with only its own channels set, so one OR joins
  // them (and the colour stays in one register until it is stored).
  static uint32_t MixBits(PackedLight a, PackedLight b, PackedLight c, PackedLight d, bool dHidden) {
    const unsigned sum = a + b + c + (dHidden ? 0u : d);
    return kMixedBlock[dHidden][sum & 0xFF] | kMixedSun[dHidden][sum >> 8];
  }
  // The colours of the four plane corners (-u -v, +u -v, -u +v, +u +v), as bits, from the light of the plane.
  static std::array<uint32_t, 4> CornerColors(const std::array<PackedLight, 9>& l, uint8_t hidden) {
    return {MixBits(l[4], l[3], l[1], l[0], hidden & 1), MixBits(l[4], l[5], l[1], l[2], hidden >> 1 & 1),
            MixBits(l[4], l[3], l[7], l[6], hidden >> 2 & 1), MixBits(l[4], l[5], l[7], l[8], hidden >> 3 & 1)};
  }
  // Calls fn with the face as a constant (std::integral_constant), so that its plane's steps are constants too.
  template <class Fn>
  static void WithFace(int face, Fn&& fn);
  template <int F>
  static void PlannedFaceLight(const ChunkCells& cells, int cell, uint8_t hidden, engine::Color32* colors);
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
  // By whether d is hidden and by the sum of the three or four levels: Mix packed, with only the block channels
  // (kMixedBlock) or the sun channel (kMixedSun) set, as bits.
  using MixTable = std::array<std::array<uint32_t, 64>, 2>;
  static MixTable MixTableOf(bool sun);
  static const MixTable kMixedBlock;
  static const MixTable kMixedSun;
};

// The planes of the six faces of a cube, by CubeFace.
inline constexpr std::array<FaceCells, 6> kCubeFaceCells = [] {
  std::array<FaceCells, 6> cells{};
  for (int f = 0; f < 6; ++f) cells[f] = BuildUtils::FaceCellsOf(CubeBuilder::vertices[f], CubeBuilder::faces[f]);
  return cells;
}();

template <class Fn>
void BuildUtils::WithFace(int face, Fn&& fn) {
  switch (face) {
    case 0:
      return fn(std::integral_constant<int, 0>());
    case 1:
      return fn(std::integral_constant<int, 1>());
    case 2:
      return fn(std::integral_constant<int, 2>());
    case 3:
      return fn(std::integral_constant<int, 3>());
    case 4:
      return fn(std::integral_constant<int, 4>());
    case 5:
      return fn(std::integral_constant<int, 5>());
    default:
      return;
  }
}

inline void BuildUtils::AddFaceLight(const MapCells& cells, const world::Vector3i& at, int face, MeshBuilder& mesh) {
  const FaceCells& plane = kCubeFaceCells[static_cast<size_t>(face)];
  std::array<PackedLight, 9> light;
  std::array<uint16_t, 9> flags;
  for (int i = 0; i < 9; ++i) {
    const world::Vector3i cell = MapCells::Step(at, plane.offsets[i]);
    light[i] = cells.GetPackedLight(cell);
    flags[i] = cells.GetFlags(cell);
  }
  const std::array<uint32_t, 4> corners = CornerColors(light, HiddenCorners(flags[1], flags[3], flags[5], flags[7]));
  for (const uint8_t corner : plane.cornerOfVertex) mesh.AddColor(std::bit_cast<engine::Color32>(corners[corner]));
}

template <int F>
void BuildUtils::PlannedFaceLight(const ChunkCells& cells, int cell, uint8_t hidden, engine::Color32* colors) {
  constexpr const FaceCells& plane = kCubeFaceCells[F];
  std::array<PackedLight, 9> light;
  for (int i = 0; i < 9; ++i) light[i] = cells.GetPackedLight(cell + plane.chunkSteps[i]);
  const std::array<uint32_t, 4> corners = CornerColors(light, hidden);
  // memcpy: one 32-bit store (a Color32 assigned from bits is stored byte by byte).
  for (int k = 0; k < 4; ++k)
    std::memcpy(static_cast<void*>(&colors[k]), &corners[plane.cornerOfVertex[k]], sizeof(engine::Color32));
}

inline void BuildUtils::AddFaceLight(const ChunkCells& cells, ChunkCells::Cell at, int face, MeshBuilder& mesh) {
  WithFace(face, [&](auto f) {
    constexpr int kFace = decltype(f)::value;
    constexpr const FaceCells& plane = kCubeFaceCells[kFace];
    const auto flags = [&](int i) { return cells.GetFlags(at + plane.chunkSteps[i]); };
    const uint8_t hidden = HiddenCorners(flags(1), flags(3), flags(5), flags(7));
    if (LightPlan* plan = mesh.GetLightPlan())
      plan->parts.push_back({static_cast<uint16_t>(at), static_cast<uint8_t>(kFace), 4, hidden});
    std::array<engine::Color32, 4> colors;
    PlannedFaceLight<kFace>(cells, at, hidden, colors.data());
    mesh.AddColors(colors);
  });
}

inline void BuildUtils::PlannedLight(const ChunkCells& cells, const LightPlan::Part& part, engine::Color32* colors) {
  if (part.face == LightPlan::kCellLight) {
    std::fill(colors, colors + part.count, CellColor(cells.GetPackedLight(part.cell)));
    return;
  }
  WithFace(part.face, [&](auto f) { PlannedFaceLight<decltype(f)::value>(cells, part.cell, part.hidden, colors); });
}

}  // namespace render
