#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>

namespace world {

// Gradient noise on the integer lattice: 256 random unit gradients picked through a fixed permutation.
// PerlinNoise is 0 at every lattice point; Noise shifts it by 0.5.
class PerlinNoise3D {
 public:
  static constexpr int32_t GradientSizeTable = 256;
  // The same permutation of 0..255 in every run.
  static const std::array<int16_t, GradientSizeTable> perm;

  // Draws the gradients, uniform on the unit sphere, from the engine's global generator.
  explicit PerlinNoise3D(float scale);

  float Noise(float x, float y, float z) const { return PerlinNoise(scale_ * x, scale_ * y, scale_ * z) + 0.5f; }
  float PerlinNoise(float x, float y, float z) const;

  // The entry v AND 255 of perm, so negative values work.
  static int32_t Permutate(int32_t v) { return perm[static_cast<uint32_t>(v) & 255u]; }
  static int32_t Index(int32_t ix, int32_t iy, int32_t iz) { return Permutate(ix + Permutate(iy + Permutate(iz))); }
  float Lattice(int32_t ix, int32_t iy, int32_t iz, float fx, float fy, float fz) const {
    return Dot(gradients_[Index(ix, iy, iz)], fx, fy, fz);
  }
  static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  // The gradient's dot product with (fx, fy, fz), summed x, then y, then z.
  static float Dot(const glm::vec3& g, float fx, float fy, float fz) { return g.x * fx + g.y * fy + g.z * fz; }

  float GetScale() const { return scale_; }
  const glm::vec3& GetGradient(int32_t index) const { return gradients_[index]; }

 private:
  std::array<glm::vec3, GradientSizeTable> gradients_;
  float scale_;
};

}  // namespace world
