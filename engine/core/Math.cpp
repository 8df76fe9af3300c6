/*
 * Moves and eases values: steps of bounded length, damped smoothing whose velocity the caller
 * keeps between steps, and a curve read through sorted keys. The vector and angle forms of
 * SmoothDamp reduce to the scalar one, which falls back on MoveTowards when there is no smoothing
 * time.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Rotation.h"

namespace engine {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  // The zero test matters for a negative maxDelta: at distance 0 the first test fails and the
  // division below would give NaN.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

float SmoothStep(float from, float to, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  const float w = u * u * (3.0f - 2.0f * u);
  return to * w + from * (1.0f - w);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (deltaTime <= 0) return current;
  if (smoothTime <= 0) {
    const float next = MoveTowards(current, target, maxSpeed * deltaTime);
    velocity = (next - current) / deltaTime;
    return next;
  }
  // A spring at critical damping, its exponential decay approximated by a cubic.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Bounding the gap bounds the speed: with maxSpeed 10 and smoothTime 0.5, at most 5 units of it
  // drive the spring.
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float reachable = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float next = reachable + (change + temp) * decay;
  // Both sides are true when a rising value passes the target, both false when a falling one
  // reaches or passes it.
  if ((target - current > 0) == (next > target)) {  // never past the target
    next = target;
    velocity = 0;
  }
  return next;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
  glm::vec3 next;
  for (int i = 0; i < 3; ++i) next[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
  return next;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // From 350 to 10, SignedAngle(-340) is 20, so the smoothing aims at 370 and not back through
  // 180.
  return SmoothDamp(current, current + SignedAngle(target - current), velocity, smoothTime, deltaTime, maxSpeed);
}

KeyedCurve::KeyedCurve(std::vector<Key> keys) : keys_(std::move(keys)) { std::ranges::sort(keys_, {}, &Key::time); }

float KeyedCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Any number that gets here lies strictly between the first and last key times, so `next` has a
  // key before it and the divisor stays above zero even when keys share a time.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  const Key& a = *(next - 1);
  const Key& b = *next;
  return SmoothStep(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace engine
