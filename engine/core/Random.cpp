#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void Random::Seed(std::optional<uint64_t> seed) { Generator().seed(seed ? *seed : std::random_device{}()); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Generator()); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

namespace {
// A fixed permutation, so the noise field is the same in every run.
const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    std::mt19937 shuffle(1234567u);
    for (int i = 255; i > 0; --i) std::swap(p[i], p[shuffle() % (i + 1)]);
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
  }();
  return table;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The eight gradient directions as tables: the hash is random, so a branch on it mispredicts most calls.
constexpr float kGradientX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradientY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

float Gradient(uint8_t hash, float x, float y) { return kGradientX[hash & 7] * x + kGradientY[hash & 7] * y; }

// Plain interpolation: std::lerp's exactness branches depend on the signs of random values and mispredict.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float PerlinNoise(float x, float y) {
  const auto& p = Permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(static_cast<long long>(fx) & 255), yi = static_cast<int>(static_cast<long long>(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const float bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
  const float top = Lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
  // The raw value lies within about ±1; map it onto 0..1.
  return std::clamp((Lerp(bottom, top, v) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace engine
