#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace app {

// The block world's figures for --stats (chunks, checksum, probed cells, ...); an empty object
// when the active scene holds no map.
nlohmann::json WorldStats(const std::vector<glm::ivec3>& probes);

}  // namespace app
