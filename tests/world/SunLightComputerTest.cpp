/*
 * Checks sunlight both as computed when chunk columns are streamed in and as updated after a
 * single block edit. Several tests build one map by edits and another by streaming the finished
 * terrain, then require equal light in the middle chunk column, so the two paths must agree. Light
 * is 15 from a column's sun height upwards, while shaded cells get what spreads from neighbours,
 * with 1 as the lowest value expected here. Terrain must be placed before streaming, and later
 * changes go through the edit helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestBlocks.h"
#include "world/ChunkSunLightComputer.h"
#include "world/ColumnMap.h"
#include "world/Map.h"
#include "world/SunLightComputer.h"

namespace {
using world::ChunkSunLightComputer;
using world::ColumnMap;
using world::Map;
using world::SunLightComputer;
using world::Vector3i;
using world_test::TestBlock;

// The first open cell is therefore y = 41, which is also the sun height of untouched ground.
constexpr int kGround = 40;  // top blocks of the flat ground

// Flat solid ground over chunk columns -1..1 × -1..1, lit as world streaming lights it, column by column.
class SunLightTest : public ::testing::Test {
 protected:
  // Marks the leaves as see-through, so light can pass into and out of their cell while stone
  // blocks it.
  SunLightTest() {
    leaves.SetAlpha(true);
    map.SetBlockSet(set_);
  }

  // Covers x and z from -16 to 31, three chunk columns of 16 cells each way, so the middle column
  // has ground on all sides and light can cross its borders.
  void FillGround(Map& target) {
    for (int z = -16; z < 32; ++z)
      for (int x = -16; x < 32; ++x)
        for (int y = 0; y <= kGround; ++y) target.SetBlock(&stone, x, y, z);
  }
  // A column is marked as built and gets its direct rays before its light is scattered, and it is
  // finished before the next one starts. When the first column scatters, its neighbours are not
  // marked yet, so light across those borders has to come from later steps.
  void Stream(Map& target, ColumnMap& columns) {
    for (int cz = -1; cz <= 1; ++cz)
      for (int cx = -1; cx <= 1; ++cx) {
        columns.SetBuilt(cx, cz);
        ChunkSunLightComputer::ComputeRays(target, cx, cz);
        ChunkSunLightComputer::Scatter(target, columns, cx, cz);
      }
  }
  // The block goes in first because the recomputation receives just the position and has to find
  // the new state in the map. A null block removes what was there.
  void Edit(const blocks::Block* block, const Vector3i& pos) {
    map.SetBlock(block, pos);
    SunLightComputer::RecomputeLightAtPosition(map, pos);
  }
  uint8_t Sun(const Vector3i& pos) const { return map.GetSunLightmap().GetLight(pos); }
  // Every cell of the middle chunk column from the floor to well above the ground.
  template <class Fn>
  static void ForEachMiddleCell(Fn fn) {
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < kGround + 20; ++y)
        for (int x = 0; x < 16; ++x) fn(Vector3i(x, y, z));
  }
  void ExpectSameSunlight(const Map& expected) const {
    // The assertion returns from the lambda, not from the loop, so one run reports each differing
    // cell.
    ForEachMiddleCell([&](const Vector3i& p) { ASSERT_EQ(Sun(p), expected.GetSunLightmap().GetLight(p)) << p; });
  }

  Map map;
  ColumnMap columns;
  TestBlock stone;
  TestBlock leaves{false};
  // Holds the addresses of stone and leaves without owning them. Members are initialised in
  // declaration order, so this one has to stay below the two blocks.
  const std::shared_ptr<blocks::BlockSet> set_ = world_test::BorrowedSet({&stone, &leaves});
};

TEST_F(SunLightTest, SunHeightIsOneAboveTheHighestBlockOfAnyKind) {
  struct Case {
    const char* what;
    std::vector<Vector3i> opaque, seeThrough;
    int expected;
  };
  // Sun height is the highest block's y plus 1, so blocks at 7 and 30 give 31. A column without
  // blocks gives 1, as if a block lay at y = 0.
  const Case cases[] = {
      {"no blocks: the floor cell is shaded", {}, {}, 1},
      {"block at the floor", {{2, 0, 2}}, {}, 1},
      {"highest of two", {{2, 7, 2}, {2, 30, 2}}, {}, 31},
      {"see-through top counts", {{2, 7, 2}}, {{2, 9, 2}}, 10},
  };
  for (const Case& c : cases) {
    Map fresh;
    fresh.SetBlockSet(set_);
    for (const Vector3i& p : c.opaque) fresh.SetBlock(&stone, p);
    for (const Vector3i& p : c.seeThrough) fresh.SetBlock(&leaves, p);
    fresh.SetBlock(&stone, 9, 3, 9);  // the chunk column exists either way
    SunLightComputer::ComputeRayAtPosition(fresh, 2, 2);
    EXPECT_EQ(fresh.GetSunLightmap().GetSunHeight(2, 2), c.expected) << c.what;
    EXPECT_EQ(fresh.GetSunLightmap().GetLight(2, c.expected, 2), 15) << c.what;
    EXPECT_EQ(fresh.GetSunLightmap().GetLight(2, c.expected - 1, 2), 1) << c.what;
  }
}

TEST_F(SunLightTest, ComputeMaxYTakesTheHighestOfTheColumnAndItsSideNeighbours) {
  world::SunLightMap sun;
  sun.SetSunHeight(10, 5, 5);
  sun.SetSunHeight(30, 4, 5);
  sun.SetSunHeight(50, 6, 6);  // diagonal: ignored
  // Column (5, 5) has 10 and its neighbour (4, 5) has 30, so the answer is 30. For (5, 6) the cell
  // with 50 is a side neighbour and counts.
  EXPECT_EQ(ChunkSunLightComputer::ComputeMaxY(sun, 5, 5), 30);
  EXPECT_EQ(ChunkSunLightComputer::ComputeMaxY(sun, 5, 6), 50);
  EXPECT_EQ(ChunkSunLightComputer::ComputeMaxY(sun, 20, 20), 0);
}

TEST_F(SunLightTest, StreamedFlatGroundIsFullAboveAndDarkBelow) {
  FillGround(map);
  Stream(map, columns);
  ForEachMiddleCell([&](const Vector3i& p) { ASSERT_EQ(Sun(p), p.y > kGround ? 15 : 1) << p; });
}

// A block floating above the ground shades its column: 15 from a sunlit side neighbour, minus 1.
TEST_F(SunLightTest, FloatingBlockCastsAShadowOfFourteen) {
  // At y = 50, it leaves cells 41 to 49 in shade.
  const Vector3i floating(8, kGround + 10, 8);
  Map streamed;
  streamed.SetBlockSet(set_);
  ColumnMap streamedColumns;
  FillGround(streamed);
  streamed.SetBlock(&stone, floating);
  Stream(streamed, streamedColumns);

  FillGround(map);
  Stream(map, columns);
  Edit(&stone, floating);

  for (const Map* lit : std::vector<const Map*>{&streamed, &map}) {
    EXPECT_EQ(lit->GetSunLightmap().GetSunHeight(8, 8), floating.y + 1);
    for (int y = kGround + 1; y < floating.y; ++y) EXPECT_EQ(lit->GetSunLightmap().GetLight(8, y, 8), 14) << y;
    EXPECT_EQ(lit->GetSunLightmap().GetLight(floating + Vector3i::up), 15);
  }
  // Spot checks on one column are not enough: a faulty update could also disturb light farther
  // away.
  ExpectSameSunlight(streamed);
}

TEST_F(SunLightTest, PitCellsAreInDirectSunlight) {
  FillGround(map);
  Stream(map, columns);
  // Digging from the top down lowers the sun height one block at a time, from 41 to 39, so both
  // opened cells end in direct light.
  Edit(nullptr, {8, kGround, 8});
  Edit(nullptr, {8, kGround - 1, 8});
  EXPECT_EQ(map.GetSunLightmap().GetSunHeight(8, 8), kGround - 1);
  EXPECT_EQ(Sun({8, kGround, 8}), 15);
  EXPECT_EQ(Sun({8, kGround - 1, 8}), 15);
  EXPECT_EQ(Sun({8, kGround - 2, 8}), 1) << "solid";
}

TEST_F(SunLightTest, CoveringAndOpeningAColumn) {
  FillGround(map);
  Stream(map, columns);
  const Vector3i cover(8, kGround + 5, 8);
  Edit(&stone, cover);
  EXPECT_EQ(map.GetSunLightmap().GetSunHeight(8, 8), cover.y + 1);
  for (int y = kGround + 1; y < cover.y; ++y) EXPECT_EQ(Sun({8, y, 8}), 14) << "covered " << y;

  // The cover at y = 45 had raised the sun height to 46. Taking it away must search down to the
  // ground at 40 and restore direct light, including in the cover's own cell.
  Edit(nullptr, cover);
  EXPECT_EQ(map.GetSunLightmap().GetSunHeight(8, 8), kGround + 1);
  for (int y = kGround + 1; y <= cover.y; ++y) EXPECT_EQ(Sun({8, y, 8}), 15) << "opened " << y;

  Edit(nullptr, {8, kGround, 8});
  EXPECT_EQ(map.GetSunLightmap().GetSunHeight(8, 8), kGround);
  EXPECT_EQ(Sun({8, kGround, 8}), 15) << "removed top block";

  // The same final terrain, streamed with the hole already there; any light or shadow left over
  // from the three edits would show as a difference.
  Map flat;

  flat.SetBlockSet(set_);
  ColumnMap flatColumns;
  FillGround(flat);
  flat.SetBlock(nullptr, 8, kGround, 8);
  Stream(flat, flatColumns);
  ExpectSameSunlight(flat);
}

// See-through tops shade their column like any block; light entering them loses 2 on the way out.
TEST_F(SunLightTest, SeeThroughTopGetsOnlySpreadLight) {
  FillGround(map);
  map.SetBlock(nullptr, 8, kGround, 8);  // a one-cell hole under the leaves
  map.SetBlock(&leaves, 8, kGround + 1, 8);
  Stream(map, columns);
  // The leaves at y = 41 set the height to 42 although they are see-through, so neither their cell
  // nor the hole counts as direct sunlight.
  EXPECT_EQ(map.GetSunLightmap().GetSunHeight(8, 8), kGround + 2);
  EXPECT_EQ(Sun({8, kGround + 1, 8}), 14) << "the leaves, from a sunlit side";
  EXPECT_EQ(Sun({8, kGround, 8}), 12) << "below the leaves: 14 - 2";
}

// A passage under the ground, lit from a shaft open to the sky. A see-through block placed in it makes the light
// beyond it lose 2 instead of 1, as if it had been there when the column was streamed; removing it undoes that.
TEST_F(SunLightTest, SeeThroughBlockInAShadedPassageDimsTheLightBeyondItUntilRemoved) {
  // The shaft at x = 0 is open from y = 30 to the sky, so its bottom cell has 15. The passage then
  // loses 1 per cell: 14 at x = 1, 13, 12, and 11 at x = 4.
  auto dig = [](Map& target) {
    for (int y = 30; y <= kGround; ++y) target.SetBlock(nullptr, 0, y, 8);
    for (int x = 1; x < 12; ++x) target.SetBlock(nullptr, x, 30, 8);
  };
  FillGround(map);
  dig(map);
  Stream(map, columns);
  EXPECT_EQ(Sun({4, 30, 8}), 11);
  Edit(&leaves, {3, 30, 8});

  Map streamed;

  streamed.SetBlockSet(set_);
  ColumnMap streamedColumns;
  FillGround(streamed);
  dig(streamed);
  streamed.SetBlock(&leaves, 3, 30, 8);
  Stream(streamed, streamedColumns);
  EXPECT_EQ(Sun({3, 30, 8}), 12);
  // The leaves' own cell still gets 13 - 1 = 12; the extra loss applies on leaving it, so the next
  // cell has 12 - 2 = 10 instead of 11.
  EXPECT_EQ(Sun({4, 30, 8}), 10);
  ExpectSameSunlight(streamed);

  Map open;

  open.SetBlockSet(set_);
  ColumnMap openColumns;
  FillGround(open);
  dig(open);
  Stream(open, openColumns);
  Edit(nullptr, {3, 30, 8});  // the leaves
  EXPECT_EQ(Sun({4, 30, 8}), 11) << "removing the block brings the light back";
  ExpectSameSunlight(open);
}

}  // namespace
