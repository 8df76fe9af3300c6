#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace app {

// The block world's figures for --stats (chunks, checksum, probed cells, ...); when the active scene
// holds no map, the kit's character and targets, if any.
nlohmann::json WorldStats(const std::vector<glm::ivec3>& probes);

}  // namespace app
