/*
 * Checks the gradient noise and the caches built on it against values worked out independently in
 * the tests. The generators draw from the global random generator when constructed, so tests that
 * need known gradients or offsets seed it just before. The array tests then compare cached cells
 * with a plain version of the same interpolation, bit for bit. A cached cell at world position w
 * holds the sample for w + 1 on each axis, which is why the reads below subtract 1 from a sample's
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Random.h"
#include "world/NoiseArray2D.h"
#include "world/NoiseArray3D.h"
#include "world/PerlinNoise2D.h"
#include "world/PerlinNoise3D.h"

namespace {
using world::NoiseArray2D;
using world::NoiseArray3D;
using world::PerlinNoise2D;
using world::PerlinNoise3D;
using world::Vector2i;
using world::Vector3i;

// With t = 0 this form returns exactly a, so a cell on a box corner keeps the corner's value
// without rounding. Another form, such as a * (1 - t) + b * t, can round differently and would
// fail the bitwise comparisons.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Comparing bytes is stricter than ==: it tells 0.0f from -0.0f and demands the same rounding down
// to the last bit.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PerlinNoise3DTest, PermIsTheFixedPermutation) {
  // After sorting a copy, value i at index i proves that each number from 0 to 255 occurs exactly
  // once.
  std::vector<int> sorted(PerlinNoise3D::perm.begin(), PerlinNoise3D::perm.end());
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
  struct Case {
    int index, value;
  };
  for (const Case& c :
       {Case{0, 225}, Case{15, 252}, Case{16, 5}, Case{127, 202}, Case{128, 18}, Case{247, 0}, Case{255, 52}})
    EXPECT_EQ(PerlinNoise3D::perm[c.index], c.value) << c.index;
}

TEST(PerlinNoise3DTest, PermutateWrapsByTheLowEightBits) {
  struct Case {
    int32_t v, expected;
  };
  // Masking with 255 also handles negatives: -1 becomes 255 (value 52), 256 and -256 become 0
  // (value 225), 257 and -255 become 1 (value 155).
  for (const Case& c : {Case{-1, 52}, Case{256, 225}, Case{-256, 225}, Case{257, 155}, Case{-255, 155}})
    EXPECT_EQ(PerlinNoise3D::Permutate(c.v), c.expected) << c.v;
  // The hash nests from z outwards: z is permuted first, y is added and permuted, then x. At the
  // origin this is three lookups starting with perm[0] = 225.
  EXPECT_EQ(PerlinNoise3D::Index(0, 0, 0), PerlinNoise3D::perm[PerlinNoise3D::perm[225] & 255]);
  EXPECT_EQ(PerlinNoise3D::Index(-1, 2, -3),
            PerlinNoise3D::Permutate(-1 + PerlinNoise3D::Permutate(2 + PerlinNoise3D::Permutate(-3))));
}

TEST(PerlinNoise3DTest, GradientsAreUnitVectorsDrawnFromTheGlobalGenerator) {
  engine::Random::Seed(77);
  const PerlinNoise3D first(0.1f);
  engine::Random::Seed(77);
  // The two declarators are evaluated left to right, so u1 is the first draw, for z, and u2 the
  // second, for the angle. Swapping them would give another vector.
  const float u1 = engine::Random::Value(), u2 = engine::Random::Value();
  engine::Random::Seed(77);
  const PerlinNoise3D second(0.1f);
  engine::Random::Seed(std::nullopt);
  // Uniform z in -1..1 with a uniform angle spreads directions evenly over the sphere; r is the
  // circle's radius at that height, which keeps the length at 1.
  const float z = 1 - 2 * u1, r = std::sqrt(1 - z * z), theta = 6.2831854820251465f * u2;
  EXPECT_EQ(first.GetGradient(0), glm::vec3(r * std::cos(theta), r * std::sin(theta), z));
  for (int i = 0; i < PerlinNoise3D::GradientSizeTable; ++i) {
    const glm::vec3 g = first.GetGradient(i);
    EXPECT_NEAR(g.x * g.x + g.y * g.y + g.z * g.z, 1.0f, 1e-5f) << i;
    EXPECT_EQ(g, second.GetGradient(i)) << i;
  }
}

TEST(PerlinNoise3DTest, LatticePointsAreZeroAndNoiseCentresOnHalf) {
  const PerlinNoise3D noise(0.25f);
  for (const Vector3i& p : {Vector3i(0, 0, 0), Vector3i(-1, 5, 3), Vector3i(100, -200, 7), Vector3i(-9, -9, -9)}) {
    EXPECT_EQ(noise.PerlinNoise(p.x, p.y, p.z), 0.0f) << p;
    // Scale 0.25 times 4 * p is exact in binary, so the sample lands precisely on lattice point p
    // and the result is the bare 0.5 that Noise adds.
    EXPECT_EQ(noise.Noise(4.0f * p.x, 4.0f * p.y, 4.0f * p.z), 0.5f) << p;
  }
  EXPECT_NE(noise.PerlinNoise(0.5f, 0.25f, 0.75f), 0.0f);
  EXPECT_EQ(PerlinNoise3D::Smooth(0.0f), 0.0f);
  EXPECT_EQ(PerlinNoise3D::Smooth(0.5f), 0.5f);
  EXPECT_EQ(PerlinNoise3D::Smooth(1.0f), 1.0f);
}

TEST(PerlinNoise3DTest, NoiseIsContinuousAcrossLatticeCells) {
  const PerlinNoise3D noise(1.0f);
  for (float x : {-1.0f, 0.0f, 3.0f}) {
    // The samples lie on both sides of a cell border, where different gradients take over; a wrong
    // corner index or a missing fade would show as a jump.
    const float before = noise.PerlinNoise(x - 1e-4f, 0.3f, 0.6f), after = noise.PerlinNoise(x + 1e-4f, 0.3f, 0.6f);
    EXPECT_NEAR(before, after, 1e-3f) << x;
  }
}

// The cache as the plain algorithm fills it: four corner evaluations per 4×4 box.
std::vector<float> Plain2D(const PerlinNoise2D& noise, int ox, int oy) {
  std::vector<float> map(18 * 18);
  // The last box starts at 16 and has corners at 20, but just its cells 16 and 17 fit into the
  // 18-wide map, hence the bounds on i and j.
  for (int x = 0; x <= 16; x += 4)
    for (int y = 0; y <= 16; y += 4) {
      const float c00 = noise.Noise(ox + x, oy + y), c10 = noise.Noise(ox + x + 4, oy + y);
      const float c01 = noise.Noise(ox + x, oy + y + 4), c11 = noise.Noise(ox + x + 4, oy + y + 4);
      for (int i = 0; i < 4 && x + i < 18; ++i)
        for (int j = 0; j < 4 && y + j < 18; ++j) {
          // Interpolates along x first, then along y. The order must match the cache, since the
          // other order is equal in theory but may differ in the last bits.
          const float a = Lerp(c00, c10, i / 4.0f), b = Lerp(c01, c11, i / 4.0f);
          map[(x + i) * 18 + y + j] = Lerp(a, b, j / 4.0f);
        }
    }
  return map;
}

std::vector<float> Plain3D(const PerlinNoise3D& noise, int ox, int oy, int oz) {
  const float s = noise.GetScale();
  std::vector<float> map(18 * 18 * 18);
  for (int x = 0; x <= 16; x += 4)
    for (int y = 0; y <= 16; y += 4)
      for (int z = 0; z <= 16; z += 4) {
        // Indexed by x, y and z side, 0 for the low corner and 1 for the high one. Coordinates are
        // summed as integers before scaling, so boxes sharing a corner pass identical arguments
        // and get identical values.
        float c[2][2][2];
        for (int A = 0; A < 2; ++A)
          for (int B = 0; B < 2; ++B)
            for (int C = 0; C < 2; ++C)
              c[A][B][C] = noise.PerlinNoise(s * (ox + x + 4 * A), s * (oy + y + 4 * B), s * (oz + z + 4 * C)) + 0.5f;
        for (int i = 0; i < 4 && x + i < 18; ++i)
          for (int j = 0; j < 4 && y + j < 18; ++j)
            for (int k = 0; k < 4 && z + k < 18; ++k) {
              const float ti = i / 4.0f, tj = j / 4.0f, tk = k / 4.0f;
              map[((x + i) * 18 + y + j) * 18 + z + k] =
                  Lerp(Lerp(Lerp(c[0][0][0], c[1][0][0], ti), Lerp(c[0][1][0], c[1][1][0], ti), tj),
                       Lerp(Lerp(c[0][0][1], c[1][0][1], ti), Lerp(c[0][1][1], c[1][1][1], ti), tj), tk);
            }
      }
  return map;
}

TEST(PerlinNoise2DTest, SumsOctavesOfTheEngineNoiseOverARandomOffset) {
  engine::Random::Seed(5);
  const float ox = engine::Random::Range(-100.0f, 100.0f), oy = engine::Random::Range(-100.0f, 100.0f);
  engine::Random::Seed(5);
  PerlinNoise2D noise(0.03f);
  engine::Random::Seed(std::nullopt);
  EXPECT_EQ(noise.GetOffset(), glm::vec2(ox, oy)) << "x is drawn first";
  EXPECT_LE(std::abs(ox), 100.0f);

  const float x = 13.0f, y = -7.0f;
  const float sx = ox + 0.03f * x, sy = oy + 0.03f * y;
  EXPECT_EQ(&noise.SetOctaves(1), &noise);
  EXPECT_EQ(noise.Noise(x, y), engine::PerlinNoise(sx, sy));
  EXPECT_EQ(&noise.SetOctaves(3).SetPersistence(0.25f), &noise);
  // Each octave doubles the frequency and multiplies the amplitude by the persistence: weights 1,
  // 0.25 and 0.0625 at frequencies 1, 2 and 4.
  const float three = engine::PerlinNoise(sx, sy) + 0.25f * engine::PerlinNoise(sx * 2, sy * 2) +
                      0.0625f * engine::PerlinNoise(sx * 4, sy * 4);
  EXPECT_FLOAT_EQ(noise.Noise(x, y), three);
  // With zero or negative octaves nothing is summed, so the result is 0 at any position.
  for (int octaves : {0, -2}) {
    noise.SetOctaves(octaves);
    EXPECT_EQ(noise.Noise(x, y), 0.0f);
    EXPECT_EQ(noise.Noise(-400.0f, 9.5f), 0.0f);
  }
}

TEST(NoiseArray2DTest, CacheIsExactOnTheLatticeAndBilinearBetween) {
  NoiseArray2D array(0.05f);
  array.SetOctaves(3).SetPersistence(0.5f);
  const PerlinNoise2D& noise = array.GetPerlinNoise();
  for (const Vector2i& o : {Vector2i(0, 0), Vector2i(-48, 32), Vector2i(1600, -16)}) {
    array.GenerateNoise(o);
    EXPECT_EQ(array.GetOffset(), o);
    EXPECT_EQ(array.GetNoise(o.x - 1, o.y - 1), noise.Noise(o.x, o.y));
    EXPECT_EQ(array.GetNoise(o.x + 3, o.y - 1), noise.Noise(o.x + 4, o.y));
    EXPECT_EQ(array.GetNoise(Vector2i(o.x + 15, o.y + 15)), noise.Noise(o.x + 16, o.y + 16));
    // This cell is two steps into a four-cell box, so t = 0.5 gives the mean of the two corners.
    // The mean is rounded differently here, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(array.GetNoise(o.x + 1, o.y - 1), (noise.Noise(o.x, o.y) + noise.Noise(o.x + 4, o.y)) / 2);
    const std::vector<float> plain = Plain2D(noise, o.x, o.y);
    for (int i = 0; i < 18; ++i)
      for (int j = 0; j < 18; ++j)
        ASSERT_TRUE(SameBits(array.GetNoise(o.x + i - 1, o.y + j - 1), plain[i * 18 + j])) << o << i << " " << j;
  }
}

TEST(NoiseArray3DTest, SharedCornersGiveTheSameBitsAsThePlainAlgorithm) {
  // At scale 1 the box corners are all lattice points, so the whole cache is 0.5; the other scales
  // exercise rounding in the corner coordinates.
  for (float scale : {0.05f, 0.13f, 1.0f, 0.333f}) {
    NoiseArray3D array(scale);
    for (const Vector3i& o : {Vector3i(0, 0, 0), Vector3i(-32, 16, -160), Vector3i(4096, 48, -4096)}) {
      array.GenerateNoise(o);
      EXPECT_EQ(array.GetOffset(), o);
      const std::vector<float> plain = Plain3D(array.GetPerlinNoise(), o.x, o.y, o.z);
      for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j)
          for (int k = 0; k < 18; ++k)
            ASSERT_TRUE(SameBits(array.GetNoise(o.x + i - 1, o.y + j - 1, o.z + k - 1), plain[(i * 18 + j) * 18 + k]))
                << scale << o << i << " " << j << " " << k;
    }
  }
}

TEST(NoiseArray3DTest, LatticeCellsHoldTheNoiseItself) {
  NoiseArray3D array(0.07f);
  const Vector3i o(-16, 32, 64);
  array.GenerateNoise(o.x, o.y, o.z);
  const PerlinNoise3D& noise = array.GetPerlinNoise();
  for (int i = 0; i <= 16; i += 4)
    for (int k = 0; k <= 16; k += 8) {
      // Steps of 4 and 8, and the fixed sample row 8, hit box corners, where the cache must equal
      // Noise itself. The 7 is that row minus the cache's shift of 1.
      const Vector3i cell = o + Vector3i(i - 1, 7, k - 1);
      EXPECT_EQ(array.GetNoise(cell), noise.Noise(o.x + i, o.y + 8, o.z + k)) << cell;
    }
}

}  // namespace
