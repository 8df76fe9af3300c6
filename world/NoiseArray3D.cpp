#include "world/NoiseArray3D.h"

#include <algorithm>

namespace world {
namespace {
constexpr int32_t kLattice = NoiseArray3D::SIZE / NoiseArray3D::step + 1;  // boxes per axis: 0, 4, .., 16
constexpr int32_t kCorners = kLattice + 1;                                 // corner points per axis: 0, 4, .., 20

// One axis of a lattice point, split the way PerlinNoise3D::PerlinNoise splits it.
struct Axis {
  int32_t cell;   // floor of the scaled coordinate
  float frac[2];  // offsets from the two surrounding lattice planes
  float weight;   // smoothed offset
};

Axis SplitAxis(float scaled) {
  const int32_t cell = static_cast<int32_t>(std::floor(scaled));
  const float frac = scaled - static_cast<float>(cell);
  return {cell, {frac, frac - 1}, PerlinNoise3D::Smooth(frac)};
}

float Lerp(float a, float b, float t) { return PerlinNoise3D::Lerp(a, b, t); }
}  // namespace

// The 1000 box corners are only 216 distinct lattice points, and each point's per-axis work depends on one
// coordinate; both are computed once. Every value goes through the same float operations, in the same
// order, as PerlinNoise3D::Noise and the per-cell interpolation, so the array is bit-identical to them.
void NoiseArray3D::GenerateNoise(int32_t ox, int32_t oy, int32_t oz) {
  offset_ = {ox, oy, oz};
  const float scale = noise_.GetScale();
  Axis ax[kCorners], ay[kCorners], az[kCorners];
  for (int32_t c = 0; c < kCorners; ++c) {
    ax[c] = SplitAxis(scale * static_cast<float>(ox + c * step));
    ay[c] = SplitAxis(scale * static_cast<float>(oy + c * step));
    az[c] = SplitAxis(scale * static_cast<float>(oz + c * step));
  }

  float corners[kCorners][kCorners][kCorners];
  for (int32_t c = 0; c < kCorners; ++c) {
    const int32_t pz[2] = {PerlinNoise3D::Permutate(az[c].cell), PerlinNoise3D::Permutate(az[c].cell + 1)};
    for (int32_t b = 0; b < kCorners; ++b) {
      int32_t pyz[2][2];  // [B][C]
      for (int32_t B = 0; B < 2; ++B)
        for (int32_t C = 0; C < 2; ++C) pyz[B][C] = PerlinNoise3D::Permutate(ay[b].cell + B + pz[C]);
      for (int32_t a = 0; a < kCorners; ++a) {
        float v[2][2][2];  // [A][B][C]
        for (int32_t A = 0; A < 2; ++A)
          for (int32_t B = 0; B < 2; ++B)
            for (int32_t C = 0; C < 2; ++C)
              v[A][B][C] = PerlinNoise3D::Dot(noise_.GetGradient(PerlinNoise3D::Permutate(ax[a].cell + A + pyz[B][C])),
                                              ax[a].frac[A], ay[b].frac[B], az[c].frac[C]);
        const float wx = ax[a].weight, wy = ay[b].weight, wz = az[c].weight;
        const float lower = Lerp(Lerp(v[0][0][0], v[1][0][0], wx), Lerp(v[0][1][0], v[1][1][0], wx), wy);
        const float upper = Lerp(Lerp(v[0][0][1], v[1][0][1], wx), Lerp(v[0][1][1], v[1][1][1], wx), wy);
        corners[a][b][c] = Lerp(lower, upper, wz) + 0.5f;
      }
    }
  }

  // Trilinear fill. Neighbouring boxes share their faces, and the x and y steps do not depend on z, so each
  // step is taken once for all boxes: a plane of x steps per x cell, a line of y steps per row, then the z steps
  // four cells at a time (the last box writes two spare cells).
  constexpr float kT[step] = {0.0f / step, 1.0f / step, 2.0f / step, 3.0f / step};
  for (int32_t a = 0; a < kLattice; ++a)
    for (int32_t i = 0; i < step && a * step + i < SIZE; ++i) {
      float plane[kCorners][kCorners];  // [y corner][z corner]
      for (int32_t b = 0; b < kCorners; ++b)
        for (int32_t c = 0; c < kCorners; ++c) plane[b][c] = Lerp(corners[a][b][c], corners[a + 1][b][c], kT[i]);
      for (int32_t b = 0; b < kLattice; ++b)
        for (int32_t j = 0; j < step && b * step + j < SIZE; ++j) {
          float line[kCorners];  // [z corner]
          for (int32_t c = 0; c < kCorners; ++c) line[c] = Lerp(plane[b][c], plane[b + 1][c], kT[j]);
          alignas(16) float row[kLattice * step];
          for (int32_t c = 0; c < kLattice; ++c)
            for (int32_t k = 0; k < step; ++k) row[c * step + k] = Lerp(line[c], line[c + 1], kT[k]);
          std::copy_n(row, SIZE, map_[a * step + i][b * step + j].begin());
        }
    }
}

}  // namespace world
