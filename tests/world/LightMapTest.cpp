/*
 * Checks the two light stores on their own, without a map or blocks. LightMap keeps a level per
 * cell, and a cell without one reads 1. SunLightMap adds a sun height per column: cells at or
 * above it read 15 whatever is stored, and cells below it read their stored level. Cells can be
 * addressed by world position or by chunk plus local position, and both forms must agree.
 */
#include <gtest/gtest.h>

#include "world/Chunk.h"
#include "world/LightMap.h"
#include "world/SunLightMap.h"

namespace {
using world::Chunk;
using world::LightMap;
using world::SunLightMap;
using world::Vector3i;

// Zero, negative and large coordinates, plus both sides of a chunk border: 15 is the last cell of
// chunk 0, while 16 and 17 lie in chunk 1.
const Vector3i kProbes[] = {{0, 0, 0}, {-1, -1, -1}, {15, 16, 17}, {-300, 45, 1000}};

TEST(LightMapTest, FreshMapReadsOneEverywhereInBothForms) {
  const LightMap light;
  for (const Vector3i& p : kProbes) {
    EXPECT_EQ(light.GetLight(p), 1) << p;
    EXPECT_EQ(light.GetLight(Chunk::ToChunkPosition(p), Chunk::ToLocalPosition(p)), 1) << p;
  }
}

TEST(LightMapTest, SetMaxLightOnlyRaises) {
  struct Case {
    int stored;  // -1: nothing stored
    uint8_t light;
    bool raised;
    uint8_t reads;
  };
  // An unset cell and a stored 1 both read 1, yet only the unset one accepts a 1. A stored 0 also
  // counts as lower than 1 and is raised.
  const Case cases[] = {
      {-1, 1, true, 1}, {1, 1, false, 1}, {9, 7, false, 9}, {9, 9, false, 9}, {9, 12, true, 12}, {0, 1, true, 1},
  };
  for (const Case& c : cases)
    for (const Vector3i& p : kProbes) {
      // Each probe gets a new map, so no value from an earlier case can decide the result.
      LightMap light;
      if (c.stored >= 0) light.SetLight(static_cast<uint8_t>(c.stored), p);
      EXPECT_EQ(light.SetMaxLight(c.light, p), c.raised) << c.stored << " " << int(c.light) << p;
      EXPECT_EQ(light.GetLight(p), c.reads) << p;
      EXPECT_EQ(light.GetLight(Chunk::ToChunkPosition(p), Chunk::ToLocalPosition(p)), c.reads) << p;
    }
}

TEST(LightMapTest, SecondSetMaxLightOfOneIsRefused) {
  LightMap light;
  EXPECT_TRUE(light.SetMaxLight(1, 4, 4, 4));
  EXPECT_FALSE(light.SetMaxLight(1, 4, 4, 4));
  light.SetLight(0, 4, 4, 4);
  EXPECT_EQ(light.GetLight(4, 4, 4), 1) << "a stored zero reads as one";
}

TEST(SunLightMapTest, FreshMapIsDarkAndNowhereInDirectSun) {
  const SunLightMap sun;
  for (const Vector3i& p : kProbes) {
    EXPECT_EQ(sun.GetLight(p), 1) << p;
    EXPECT_FALSE(sun.IsSunLight(Chunk::ToChunkPosition(p), Chunk::ToLocalPosition(p), p.y)) << p;
    EXPECT_FALSE(sun.IsSunLight(p)) << p;
    // The height reads 0 here although cells above 0 are not in the sun: without any stored
    // height, 0 does not mean a lit column.
    EXPECT_EQ(sun.GetSunHeight(p.x, p.z), 0);
  }
}

TEST(SunLightMapTest, CellsAtAndAboveTheSunHeightReadFull) {
  // The second column is local (15, 15) of chunk column (-1, -2), which covers rounding towards
  // the lower chunk.
  for (const Vector3i column : {Vector3i(3, 0, 3), Vector3i(-1, 0, -17)}) {
    SunLightMap sun;
    sun.SetSunHeight(40, column.x, column.z);
    const Vector3i at(column.x, 40, column.z), above(column.x, 45, column.z), below(column.x, 39, column.z);
    EXPECT_EQ(sun.GetSunHeight(column.x, column.z), 40);
    EXPECT_EQ(sun.GetLight(at), 15);
    EXPECT_EQ(sun.GetLight(column.x, 1000, column.z), 15);
    EXPECT_TRUE(sun.IsSunLight(at));
    EXPECT_EQ(sun.GetLight(below), 1);
    EXPECT_FALSE(sun.IsSunLight(below));
    // This cell already reads 15 from the sun, so 9 cannot raise it; one cell under the height the
    // same call succeeds.
    EXPECT_FALSE(sun.SetMaxLight(9, above));
    EXPECT_TRUE(sun.SetMaxLight(9, below));
    EXPECT_EQ(sun.GetLight(below), 9);
    EXPECT_EQ(sun.GetLight(Chunk::ToChunkPosition(below), Chunk::ToLocalPosition(below), below.y), 9);
  }
}

TEST(SunLightMapTest, ColumnsWithoutAHeightInALitChunkColumnCountFromZero) {
  SunLightMap sun;
  sun.SetSunHeight(40, 3, 3);
  // Storing one height gives the other columns of that chunk column height 0. Chunk y 3 and local
  // y 12 are world y 3 * 16 + 12 = 60, which is above it.
  EXPECT_TRUE(sun.IsSunLight({0, 3, 0}, {5, 12, 5}, 60));
  EXPECT_EQ(sun.GetLight(5, 60, 5), 15);
  EXPECT_EQ(sun.GetLight(5, 0, 5), 15);
  EXPECT_EQ(sun.GetLight(5, -1, 5), 1);
  EXPECT_EQ(sun.GetLight(16, 60, 5), 1) << "the neighbour chunk column has no heights";
}

TEST(SunLightMapTest, StoredLightUnderTheSunShowsOnceTheSunHeightRises) {
  SunLightMap sun;
  sun.SetSunHeight(40, 8, 8);
  // The write is kept although the sun hides it: at height 40 the cell reads 15, and at height 50
  // it lies in the shade and shows its 7.
  sun.SetLight(7, 8, 45, 8);
  EXPECT_EQ(sun.GetLight(8, 45, 8), 15);
  sun.SetLight(6, Chunk::ToChunkPosition(8, 44, 8), Chunk::ToLocalPosition(8, 44, 8));
  sun.SetSunHeight(50, 8, 8);
  EXPECT_EQ(sun.GetLight(8, 45, 8), 7);
  EXPECT_EQ(sun.GetLight(8, 44, 8), 6);
}

TEST(SunLightMapTest, SunHeightKeepsItsLowSixteenBits) {
  struct Case {
    int32_t height, stored;
  };
  // 65536 + 40 loses its upper bits and leaves 40; 32768 does not fit a signed 16-bit value and
  // wraps to -32768.
  const Case cases[] = {{40, 40}, {-5, -5}, {65536 + 40, 40}, {32768, -32768}, {0, 0}};
  for (const Case& c : cases) {
    SunLightMap sun;
    sun.SetSunHeight(c.height, -2, 2);
    EXPECT_EQ(sun.GetSunHeight(-2, 2), c.stored) << c.height;
  }
}

}  // namespace
