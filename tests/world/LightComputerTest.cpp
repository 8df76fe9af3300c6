/*
 * Checks how block light spreads from emitters and how it retreats when one is removed. The tests
 * change blocks through the fixture's Edit and read the levels back with Light. Expected levels
 * come either from the distance rule, 14 minus the steps from a level 15 lamp with 1 as the lowest
 * reading, or from a second map that got the same blocks by a different order of edits. Two
 * smaller tests check the pieces underneath: which chunks a cell touches and how much light one
 * step costs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "TestBlocks.h"
#include "world/Chunk.h"
#include "world/LightComputer.h"
#include "world/LightComputerUtils.h"
#include "world/Map.h"

namespace {
using world::BlockData;
using world::Chunk;
using world::LightComputer;
using world::Map;
using world::Vector3i;
using world_test::TestBlock;

// Light moves through cell faces only, so this is the length of the shortest open path: offset (3,
// -2, 1) is 6 steps away.
int Taxicab(const Vector3i& a, const Vector3i& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

// Block light alone, in a region without sunlight: edits store the cell and recompute block light only.
class LightComputerTest : public ::testing::Test {
 protected:
  LightComputerTest() {
    lamp.SetLight(15);
    glass.SetAlpha(true);
    map.SetBlockSet(set_);
  }
  // The cell has to be stored first, since the recompute works from the blocks in the map. A null
  // block empties the cell, which is how tests remove an emitter.
  void Edit(Map& target, const blocks::Block* block, const Vector3i& pos) {
    target.SetBlock(block, pos);
    LightComputer::RecomputeLightAtPosition(target, pos);
  }
  void Edit(const blocks::Block* block, const Vector3i& pos) { Edit(map, block, pos); }
  uint8_t Light(const Vector3i& pos) const { return map.GetLightmap().GetLight(pos); }
  // Every cell within reach of an emitter at centre, and one step beyond.
  template <class Fn>
  static void ForEachCellAround(const Vector3i& centre, int reach, Fn fn) {
    // The cells form a cube, so its corners are up to 3 * reach steps away and also show that
    // light stops in time. Reach 14 visits 29 * 29 * 29 cells.
    for (int z = -reach; z <= reach; ++z)
      for (int y = -reach; y <= reach; ++y)
        for (int x = -reach; x <= reach; ++x) fn(centre + Vector3i(x, y, z));
  }

  Map map;
  TestBlock lamp;
  TestBlock glass{false};
  TestBlock stone;
  TestBlock torch{false};
  const std::shared_ptr<blocks::BlockSet> set_ = world_test::BorrowedSet({&lamp, &glass, &stone, &torch});
  const Vector3i centre{3, 40, -5};
};

TEST_F(LightComputerTest, EmitterLightsByTaxicabDistance) {
  Edit(&lamp, centre);
  struct Case {
    Vector3i offset;
    int expected;
  };
  // Leaving the lamp costs 2 and leaving each empty cell costs 1, so (3, -2, 1) reads 15 - 2 - 5 =
  // 8. At 13 steps the result is 1, the same as unlit.
  const Case cases[] = {{{0, 0, 0}, 15}, {{1, 0, 0}, 13},  {{0, -1, 0}, 13}, {{0, 0, 1}, 13}, {{3, -2, 1}, 8},
                        {{12, 0, 0}, 2}, {{-4, 4, -4}, 2}, {{13, 0, 0}, 1},  {{7, 0, -7}, 1}, {{0, 20, 0}, 1}};
  for (const Case& c : cases) EXPECT_EQ(Light(centre + c.offset), c.expected) << c.offset;
  ForEachCellAround(centre, 14, [&](const Vector3i& p) {
    const int d = Taxicab(p, centre);
    // The emitter's own cell keeps 15 and stands outside the 14 - d rule; from 14 steps on the
    // rule would fall below the unlit level.
    const int expected = d == 0 ? 15 : std::max(1, 14 - d);
    ASSERT_EQ(Light(p), expected) << p;
  });
}

TEST_F(LightComputerTest, RemovingTheOnlyEmitterReturnsTheRegionToOne) {
  Edit(&lamp, centre);
  Edit(nullptr, centre);
  ForEachCellAround(centre, 14, [&](const Vector3i& p) { ASSERT_EQ(Light(p), 1) << p; });
}

TEST_F(LightComputerTest, RemovingOneOfTwoEmittersLeavesTheOtherAsIfPlacedAlone) {
  const Vector3i other = centre + Vector3i(6, 0, 0);
  Map alone;
  alone.SetBlockSet(set_);
  Edit(alone, &lamp, other);
  Edit(&lamp, centre);
  Edit(&lamp, other);
  Edit(nullptr, centre);
  // Reach 20 is the 6 cells between the emitters plus the 14 of one emitter, so the far side of
  // the remaining one is compared too.
  ForEachCellAround(centre, 20, [&](const Vector3i& p) { ASSERT_EQ(Light(p), alone.GetLightmap().GetLight(p)) << p; });
}

// Darkened cells at level 2 still look for brighter neighbours: the far fringe of the remaining emitter
// (level 2 at the midpoint) must come back, or the cell stays at 1 for good.
TEST_F(LightComputerTest, RemovingAnEmitterKeepsTheOthersFaintestFringe) {
  const Vector3i other = centre + Vector3i(24, 0, 0);
  Edit(&lamp, centre);
  Edit(&lamp, other);
  Edit(nullptr, centre);
  // The cell is 12 steps from both lamps, so either one alone gives it 14 - 12 = 2.
  EXPECT_EQ(Light(centre + Vector3i(12, 0, 0)), 2);
  Map alone;
  alone.SetBlockSet(set_);
  Edit(alone, &lamp, other);
  ForEachCellAround(centre + Vector3i(12, 0, 0), 14,
                    [&](const Vector3i& p) { ASSERT_EQ(Light(p), alone.GetLightmap().GetLight(p)) << p; });
}

// A see-through emitter placed where the light already has its level: beyond it the light now loses 2 on leaving
// the block, as if the emitter had been there first.
TEST_F(LightComputerTest, EmitterPlacedAtItsOwnLevelDimsACorridorBeyondIt) {
  torch.SetAlpha(true);
  torch.SetLight(12);
  auto corridor = [&](Map& target) {
    // The walls leave a single way through, so each level along x comes from the cell before it.
    // The cell at x = 0 is stone until the lamp replaces it.
    for (int x = -1; x <= 16; ++x)
      for (int y = -1; y <= 1; ++y)
        for (int z = -1; z <= 1; ++z) target.SetBlock(&stone, centre + Vector3i(x, y, z));
    for (int x = 1; x <= 15; ++x) target.SetBlock(nullptr, centre + Vector3i(x, 0, 0));
  };
  const Vector3i place = centre + Vector3i(2, 0, 0);
  corridor(map);
  Edit(&lamp, centre);
  // 14 - 2 = 12 is also the torch's level, so placing the torch raises nothing here; only the cost
  // of leaving the cell changes.
  ASSERT_EQ(Light(place), 12);
  Edit(&torch, place);

  Map first;

  first.SetBlockSet(set_);
  corridor(first);
  Edit(first, &torch, place);
  Edit(first, &lamp, centre);
  // Leaving the torch costs 2, so 12 - 2 = 10; while the cell was empty it was 12 - 1 = 11.
  EXPECT_EQ(Light(place + Vector3i::right), 10);
  for (int x = 0; x <= 16; ++x)
    EXPECT_EQ(Light(centre + Vector3i(x, 0, 0)), first.GetLightmap().GetLight(centre + Vector3i(x, 0, 0))) << x;
}

TEST_F(LightComputerTest, OpaqueCellsStayDarkAndSeeThroughBlocksLoseTwo) {
  Edit(&stone, centre + Vector3i(0, 0, 1));
  Edit(&glass, centre + Vector3i(2, 0, 0));
  Edit(&lamp, centre);
  struct Case {
    const char* what;
    Vector3i offset;
    int expected;
  };
  // The cost belongs to the cell being left: light enters the glass as 13 - 1 = 12 and leaves it
  // as 12 - 2 = 10. The way around the glass is 5 steps, 14 - 5 = 9. The cell behind the stone is
  // 4 steps away around it, 14 - 4 = 10.
  const Case cases[] = {
      {"opaque neighbour", {0, 0, 1}, 1},
      {"before the glass", {1, 0, 0}, 13},
      {"glass itself", {2, 0, 0}, 12},
      {"behind the glass: 12 - 2, better than 9 around it", {3, 0, 0}, 10},
      {"behind the opaque block, around it", {0, 0, 2}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(Light(centre + c.offset), c.expected) << c.what;
}

TEST_F(LightComputerTest, LightEntersTheRowBelowTheFloorButDoesNotSpreadFromIt) {
  const Vector3i floor(0, 0, 0);
  Edit(&lamp, floor);
  EXPECT_EQ(Light({0, -1, 0}), 13) << "from the emitter above";
  EXPECT_EQ(Light({1, -1, 0}), 12) << "from the lit floor cell above it";
  // If y = -1 passed its light on, this cell would read 13 - 1 = 12.
  EXPECT_EQ(Light({0, -2, 0}), 1) << "only reachable through y = -1";
  EXPECT_EQ(Light({1, 1, 0}), 12);
}

TEST(ChunkTouchingTest, OwnChunkThenTouchedFacesInFixedOrder) {
  struct Case {
    Vector3i pos;
    std::vector<Vector3i> expected;
  };
  // A cell touches a neighbour chunk where a local coordinate is 0 or 15. (-1, 31, -16) is local
  // (15, 15, 0) of chunk (-1, 1, -1), so it touches lower z, upper x and upper y; lower faces come
  // before upper ones.
  const Case cases[] = {
      {{5, 5, 5}, {{0, 0, 0}}},
      {{15, 0, 7}, {{0, 0, 0}, {0, -1, 0}, {1, 0, 0}}},
      {{0, 15, 7}, {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}},
      {{16, 16, 16}, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
      {{-1, 31, -16}, {{-1, 1, -1}, {-1, 1, -2}, {0, 1, -1}, {-1, 2, -1}}},
  };
  for (const Case& c : cases) {
    std::vector<Vector3i> touched;
    Chunk::ForEachChunkTouching(c.pos, [&](const Vector3i& chunk) { touched.push_back(chunk); });
    EXPECT_EQ(touched, c.expected) << c.pos;
  }
}

TEST(LightStepTest, EmptyCellsLoseOneAndBlocksTwo) {
  TestBlock glass(false);
  glass.SetAlpha(true);
  EXPECT_EQ(world::LightComputerUtils::GetLightStep(BlockData()), 1);
  EXPECT_EQ(world::LightComputerUtils::GetLightStep(BlockData(&glass)), 2);
}

}  // namespace
