#pragma once
#include <glm/glm.hpp>

namespace app {

// Puts the block world player's feet at world cell `feet`, moving the scene's origin to the chunk there; false
// (logged) when the scene has no map or no player.
bool PlacePlayer(const glm::ivec3& feet);

}  // namespace app
