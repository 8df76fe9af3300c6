#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <vector>

// The math helpers the game's components share.
namespace engine {

// `current` moved towards `target` by at most `maxDelta`, never past it; a negative step moves away.
float MoveTowards(float current, float target, float maxDelta);
// The same along the straight line from `current` to `target`.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// From `from` to `to` eased at both ends: w = 3u² − 2u³ with u = t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// One step of critically damped smoothing of `current` toward `target`, reaching it in about
// `smoothTime` seconds without overshooting; `velocity` carries over between steps. The speed is
// held to `maxSpeed`. A smooth time of zero moves straight to the target (at most maxSpeed ×
// deltaTime); a delta time of zero changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
// The same on each axis.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
// The same for angles in degrees, the shorter way round; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

// A curve through keys (time, value) with flat tangents: cubic Hermite with zero slopes between
// neighbouring keys, the first or last value outside them, zero without keys.
class KeyedCurve {
 public:
  struct Key {
    float time;
    float value;
  };
  KeyedCurve() = default;
  explicit KeyedCurve(std::vector<Key> keys);  // in any order

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
