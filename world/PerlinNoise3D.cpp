/*
 * Evaluates gradient noise by blending the contributions of the eight lattice corners around a
 * point. The constructor fills the gradient table once from the engine's global generator.
 * Sampling then only reads that table and the constant perm, so equal coordinates give equal
 * values.
 */
#include "world/PerlinNoise3D.h"

#include "engine/core/Random.h"

namespace world {

const std::array<int16_t, PerlinNoise3D::GradientSizeTable> PerlinNoise3D::perm = {
    225, 155, 210, 108, 175, 199, 221, 144, 203, 116, 70,  213, 69,  158, 33,  252, 5,   82,  173, 133, 222, 139,
    174, 27,  9,   71,  90,  246, 75,  130, 91,  191, 169, 138, 2,   151, 194, 235, 81,  7,   25,  113, 228, 159,
    205, 253, 134, 142, 248, 65,  224, 217, 22,  121, 229, 63,  89,  103, 96,  104, 156, 17,  201, 129, 36,  8,
    165, 110, 237, 117, 231, 56,  132, 211, 152, 20,  181, 111, 239, 218, 170, 163, 51,  172, 157, 47,  80,  212,
    176, 250, 87,  49,  99,  242, 136, 189, 162, 115, 44,  43,  124, 94,  150, 16,  141, 247, 32,  10,  198, 223,
    255, 72,  53,  131, 84,  57,  220, 197, 58,  50,  208, 11,  241, 28,  3,   192, 62,  202, 18,  215, 153, 24,
    76,  41,  15,  179, 39,  46,  55,  6,   128, 167, 23,  188, 106, 34,  187, 140, 164, 73,  112, 182, 244, 195,
    227, 13,  35,  77,  196, 185, 26,  200, 226, 119, 31,  123, 168, 125, 249, 68,  183, 230, 177, 135, 160, 180,
    12,  1,   243, 148, 102, 166, 38,  238, 251, 37,  240, 126, 64,  74,  161, 40,  184, 149, 171, 178, 101, 66,
    29,  59,  146, 61,  254, 107, 42,  86,  154, 4,   236, 232, 120, 21,  233, 209, 45,  98,  193, 114, 78,  19,
    206, 14,  118, 127, 48,  79,  147, 85,  30,  207, 219, 54,  88,  234, 190, 122, 95,  67,  143, 109, 137, 214,
    145, 93,  92,  100, 245, 0,   216, 186, 60,  83,  105, 97,  204, 52};

namespace {
constexpr float kTwoPi = 6.2831854820251465f;
}  // namespace

PerlinNoise3D::PerlinNoise3D(float scale) : scale_(scale) {
  for (glm::vec3& gradient : gradients_) {
    const float u1 = engine::Random::Value();
    const float u2 = engine::Random::Value();
    // A uniform z and a uniform angle spread the directions evenly over the sphere. u1 must lie in
    // 0..1 to keep the root real: 0.25 gives z = 0.5 and r of about 0.866, a unit vector.
    const float z = 1.0f - 2.0f * u1;
    const float r = std::sqrt(1.0f - z * z);
    const float theta = kTwoPi * u2;
    gradient = {r * std::cos(theta), r * std::sin(theta), z};
  }
}

float PerlinNoise3D::PerlinNoise(float x, float y, float z) const {
  // Floor, not truncation, keeps the fractions in 0..1 below zero: -0.25 gives cell -1 and
  // fraction 0.75.
  const float flx = std::floor(x), fly = std::floor(y), flz = std::floor(z);
  const int32_t ix = static_cast<int32_t>(flx), iy = static_cast<int32_t>(fly), iz = static_cast<int32_t>(flz);
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy), fz = z - static_cast<float>(iz);
  const float c000 = Lattice(ix, iy, iz, fx, fy, fz);
  // Each corner's gradient is dotted with the vector from that corner to the point, hence the - 1
  // on the far side.
  const float c100 = Lattice(ix + 1, iy, iz, fx - 1, fy, fz);
  const float c010 = Lattice(ix, iy + 1, iz, fx, fy - 1, fz);
  const float c110 = Lattice(ix + 1, iy + 1, iz, fx - 1, fy - 1, fz);
  const float c001 = Lattice(ix, iy, iz + 1, fx, fy, fz - 1);
  const float c101 = Lattice(ix + 1, iy, iz + 1, fx - 1, fy, fz - 1);
  const float c011 = Lattice(ix, iy + 1, iz + 1, fx, fy - 1, fz - 1);
  const float c111 = Lattice(ix + 1, iy + 1, iz + 1, fx - 1, fy - 1, fz - 1);
  // Smooth is flat at 0 and 1, so the slope doesn't jump between cells; 0.25 becomes 0.15625.
  const float wx = Smooth(fx), wy = Smooth(fy), wz = Smooth(fz);
  const float lower = Lerp(Lerp(c000, c100, wx), Lerp(c010, c110, wx), wy);
  const float upper = Lerp(Lerp(c001, c101, wx), Lerp(c011, c111, wx), wy);
  return Lerp(lower, upper, wz);
}

}  // namespace world
