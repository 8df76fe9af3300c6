#include "engine/core/Math.h"

#include <cmath>

namespace engine {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

}  // namespace engine
