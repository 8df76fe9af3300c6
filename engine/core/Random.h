#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// The global random generator: seeded from the system unless a seed is given (--seed).
class Random {
 public:
  static void Seed(std::optional<uint64_t> seed);
  static float Value();                      // [0, 1]
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max), min when the range is empty
};

// Smooth 2D gradient noise with values about 0..1, the same for the same input in every run.
float PerlinNoise(float x, float y);

}  // namespace engine
