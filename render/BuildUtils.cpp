#include "render/BuildUtils.h"

#include <algorithm>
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
      table[hidden][sum] =
          std::bit_cast<uint32_t>(sun ? engine::Color32{0, 0, 0, c.a} : engine::Color32{c.r, c.g, c.b, 0});
    }
  }
  return table;
}

const BuildUtils::MixTable BuildUtils::kMixedBlock = MixTableOf(false);
const BuildUtils::MixTable BuildUtils::kMixedSun = MixTableOf(true);

glm::vec4 BuildUtils::GetSmoothVertexLight(const world::Map& map, const world::Vector3i& pos, const glm::vec3& vertex,
                                           blocks::CubeFace face) {
  return SmoothLight(MapCells(map), pos, CornerCells(vertex, face));
}

}  // namespace render
