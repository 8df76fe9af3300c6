#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/gfx/RenderModule.h"

namespace app {

// The block world's figures for --stats (chunks, checksum, probed cells, what the last frame drew, ...); when the
// active scene holds no map, the kit's character and targets, if any. Both give the last frame's draw calls.
nlohmann::json WorldStats(const std::vector<glm::ivec3>& probes, const engine::RenderStats& lastFrame);

}  // namespace app
