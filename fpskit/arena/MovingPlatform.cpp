/*
 * Moves its object along a path and back, finding its place in each step from the total distance
 * travelled, so position errors do not pile up.
 */
#include "fpskit/arena/MovingPlatform.h"

#include <cmath>

#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fpskit {

engine::FieldTable MovingPlatform::Fields() {
  return engine::FieldTable()
      .Add("path", &MovingPlatform::path)
      .Add("speed", &MovingPlatform::speed, 0.0, 100.0)
      .Add("turnSpeed", &MovingPlatform::turnSpeed, -3600.0, 3600.0);
}

void MovingPlatform::Awake() { start_ = transform().LocalPosition(); }

void MovingPlatform::FixedUpdate() {
  const float step = engine::Time::Delta();
  travelled_ += speed * step;
  transform().SetLocalPosition(PositionAt(travelled_));
  transform().Rotate(engine::kUp, turnSpeed * step, true);
}

glm::vec3 MovingPlatform::PositionAt(float distance) const {
  float length = 0.0f;
  glm::vec3 from{0.0f};
  for (const glm::vec3& to : path) {
    length += glm::distance(from, to);
    from = to;
  }
  // An empty path, or one whose points are all zero, has no length to divide by.
  if (length <= 0.0f) return start_;
  float along = std::fmod(distance, 2.0f * length);
  // The second half of a round trip runs backward: on a path 10 long, a distance of 14 becomes 6.
  if (along > length) along = 2.0f * length - along;
  from = glm::vec3(0.0f);
  for (const glm::vec3& to : path) {
    const float leg = glm::distance(from, to);
    // Repeated points make a leg of length 0, which is passed over instead of dividing by it.
    if (along <= leg && leg > 0.0f) return start_ + from + (to - from) * (along / leg);
    along -= leg;
    from = to;
  }
  // Reached when rounding leaves a little distance beyond the last leg.
  return start_ + from;
}

}  // namespace fpskit
