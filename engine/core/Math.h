#pragma once
#include <glm/glm.hpp>

// The math helpers the game's components share.
namespace engine {

// `current` moved towards `target` by at most `maxDelta`, never past it; a negative step moves away.
float MoveTowards(float current, float target, float maxDelta);
// The same along the straight line from `current` to `target`.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

}  // namespace engine
