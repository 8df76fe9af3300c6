#include "render/BuildUtils.h"

#include <algorithm>
#include <cstdlib>
#include <bit>

namespace render {

constinit const std::array<float, 256> BuildUtils::kFractions = [] {
  std::array<float, 256> fractions{};
  for (int i = 0; i < 256; ++i) fractions[i] = static_cast<float>(i) / 15.0f;
  return fractions;
}();

// Any levels with the sum give the entry: packing the quotient of the summed fractions depends only on the sum of
// the levels (for levels 0..15; tested for every combination).
BuildUtils::MixTable BuildUtils::MixTableOf(bool sun) {
  MixTable table{};
  for (int hidden = 0; hidden < 2; ++hidden) {
    const int cells = hidden ? 3 : 4;
    for (int sum = 0; sum <= cells * 15; ++sum) {
      std::array<LightLevels, 4> levels{};
      for (int i = 0, left = sum; i < cells; ++i) {
        levels[i].block = levels[i].sun = static_cast<uint8_t>(std::min(left, 15));
        left -= levels[i].block;
      }
      const engine::Color32 c = engine::Color32::FromVec4(Mix(levels[0], levels[1], levels[2], levels[3], hidden));
      table[hidden][sum] = std::bit_cast<uint32_t>(sun ? engine::Color32{0, 0, 0, c.a} : engine::Color32{c.r, c.g, c.b, 0});
    }
  }
  return table;
}

const BuildUtils::MixTable BuildUtils::kMixedBlock = MixTableOf(false);
const BuildUtils::MixTable BuildUtils::kMixedSun = MixTableOf(true);

BuildUtils::Corner BuildUtils::CornerCells(const glm::vec3& vertex, blocks::CubeFace face) {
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

FaceCells BuildUtils::FaceCellsOf(const std::array<glm::vec3, 4>& quad, blocks::CubeFace face) {
  // The plane's axes from one corner: b lies from a along u, c along v (the corner's own signs removed).
  const Corner first = CornerCells(quad[0], face);
  const auto axis = [](const world::Vector3i& step) {
    return world::Vector3i(std::abs(step.x), std::abs(step.y), std::abs(step.z));
  };
  const world::Vector3i u = axis(first[1] - first[0]);
  const world::Vector3i v = axis(first[2] - first[0]);
  const auto scaled = [](const world::Vector3i& w, int k) { return world::Vector3i(w.x * k, w.y * k, w.z * k); };
  FaceCells cells;
  for (int i = 0; i < 9; ++i) {
    cells.offsets[i] = first[0] + scaled(u, i % 3 - 1) + scaled(v, i / 3 - 1);
    cells.chunkSteps[i] = ChunkCells::Step(0, cells.offsets[i]);
  }
  for (size_t k = 0; k < quad.size(); ++k) {
    const Corner corner = CornerCells(quad[k], face);
    const world::Vector3i d = corner[3] - corner[0];
    const bool plusU = d.x * u.x + d.y * u.y + d.z * u.z > 0;
    const bool plusV = d.x * v.x + d.y * v.y + d.z * v.z > 0;
    cells.cornerOfVertex[k] = static_cast<uint8_t>(plusU | plusV << 1);
  }
  return cells;
}

glm::vec4 BuildUtils::GetSmoothVertexLight(const world::Map& map, const world::Vector3i& pos, const glm::vec3& vertex,
                                           blocks::CubeFace face) {
  return SmoothLight(MapCells(map), pos, CornerCells(vertex, face));
}

}  // namespace render
