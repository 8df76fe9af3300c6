#pragma once
#include <glm/glm.hpp>

namespace engine {

// `current` moved in a straight line towards `target` by at most `maxDelta`; `target` once it lies nearer.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

}  // namespace engine
