#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler angles in degrees, (pitch about x, yaw about y, roll about z), composed as
// yaw · pitch · roll. Positive yaw turns forward toward +x, positive pitch looks down.
glm::quat EulerToQuat(const glm::vec3& degrees);
// The angles of a rotation, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// The same angle in [-180, 180): an angle read back in [0, 360) as a signed one.
float SignedAngle(float degrees);
// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives none).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Spherical interpolation the shorter way round, with `t` clamped to [0, 1].
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
// The rotation whose forward is `forward` and whose up lies in the plane of `forward` and `up`
// (neither need be normalised). With `up` along `forward`, the shortest turn from (0, 0, 1) to
// `forward`; a zero forward gives no rotation.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

}  // namespace engine
