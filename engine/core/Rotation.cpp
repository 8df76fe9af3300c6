/*
 * Converts between Euler angles in degrees and quaternions, and builds rotations from an axis or a
 * direction. Axes too short to normalise give the identity, so no division by zero occurs.
 */
#include "engine/core/Rotation.h"

#include <cmath>

namespace engine {
namespace {
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which lies outside the
  // range.
  return a >= 360.0f ? 0.0f : a;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // R = Ry(yaw) · Rx(pitch) · Rz(roll); its third column is forward, its second row gives roll.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element slightly past ±1, where asin gives NaN.
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch), yaw, roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    // Both atan2 pairs above shrink to about zero here. With roll taken as 0 the first column is
    // (cos yaw, 0, -sin yaw), which still gives the yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

// 190 becomes Wrap360(370) - 180 = -170, and 180 becomes -180.
float SignedAngle(float degrees) { return Wrap360(degrees + 180.0f) - 180.0f; }

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, glm::clamp(t, 0.0f, 1.0f)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-8f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / length;
  const glm::vec3 side = glm::cross(up, f);
  // The cross product grows with the length of `up`, so the limit is scaled by it; a zero `up`
  // passes as 0 <= 0.
  if (glm::length(side) <= 1e-6f * glm::length(up)) {  // up along forward, or none
    const glm::vec3 axis = glm::cross(kForward, f);
    const float degrees = glm::degrees(std::acos(glm::clamp(f.z, -1.0f, 1.0f)));
    // For (0, 0, -1) the cross product is zero but the angle is 180, so the half turn goes about
    // kUp.
    return glm::length(axis) < 1e-6f ? AngleAxis(degrees, kUp) : AngleAxis(degrees, axis);
  }
  const glm::vec3 right = glm::normalize(side);
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

}  // namespace engine
