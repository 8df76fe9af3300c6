/*
 * Sums octaves of the engine's 2D noise, each at twice the frequency and persistence_ times the
 * amplitude of the one before, over a field shifted by an offset drawn once at construction.
 */
#include "world/PerlinNoise2D.h"

#include "engine/core/Random.h"

namespace world {
namespace {
constexpr float kOffsetRange = 100.0f;

// Draws x before y, whatever order the compiler evaluates arguments in.
glm::vec2 RandomOffset() {
  const float x = engine::Random::Range(-kOffsetRange, kOffsetRange);
  const float y = engine::Random::Range(-kOffsetRange, kOffsetRange);
  return {x, y};
}
}  // namespace

PerlinNoise2D::PerlinNoise2D(float scale) : scale_(scale), offset_(RandomOffset()) {}

float PerlinNoise2D::Noise(float x, float y) const {
  const float sx = offset_.x + scale_ * x;
  const float sy = offset_.y + scale_ * y;
  float sum = 0.0f;
  float amplitude = 1.0f;
  float frequency = 1.0f;
  for (int32_t i = 0; i < octaves_; ++i) {
    if (i > 0) {
      frequency *= 2.0f;
      amplitude *= persistence_;
    }
    sum += amplitude * engine::PerlinNoise(sx * frequency, sy * frequency);
  }
  // The sum is not normalized: 5 octaves at persistence 0.5 have amplitudes adding up to 1.9375.
  return sum;
}

}  // namespace world
