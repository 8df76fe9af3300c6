#include "world/NoiseArray2D.h"

namespace world {
namespace {
constexpr int32_t kLattice = NoiseArray2D::SIZE / NoiseArray2D::step + 1;  // boxes per axis: 0, 4, .., 16
constexpr int32_t kCorners = kLattice + 1;                                 // corner points per axis: 0, 4, .., 20

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Neighbouring boxes share their corners, so each of the 36 distinct lattice points is evaluated once;
// the values are the same as evaluating the four corners of every box.
void NoiseArray2D::GenerateNoise(int32_t ox, int32_t oy) {
  offset_ = {ox, oy};
  float corners[kCorners][kCorners];
  for (int32_t a = 0; a < kCorners; ++a)
    for (int32_t b = 0; b < kCorners; ++b)
      corners[a][b] = noise_.Noise(static_cast<float>(ox + a * step), static_cast<float>(oy + b * step));

  for (int32_t a = 0; a < kLattice; ++a)
    for (int32_t b = 0; b < kLattice; ++b) {
      const float c00 = corners[a][b], c10 = corners[a + 1][b];
      const float c01 = corners[a][b + 1], c11 = corners[a + 1][b + 1];
      const int32_t x = a * step, y = b * step;
      for (int32_t i = 0; i < step && x + i < SIZE; ++i) {
        const float t = static_cast<float>(i) / step;
        const float low = Lerp(c00, c10, t);
        const float high = Lerp(c01, c11, t);
        for (int32_t j = 0; j < step && y + j < SIZE; ++j)
          map_[x + i][y + j] = Lerp(low, high, static_cast<float>(j) / step);
      }
    }
}

}  // namespace world
