/*
 * Checks the shape of a generated tree, what its leaves may replace, and on which ground a tree
 * may grow. A tree is a trunk of eight wood blocks starting at the given height, with a flattened
 * crown of leaves centred six cells above the trunk's base. The leaves spread from that centre
 * through empty cells, so blocks and the world's floor can cut the crown short, while wood
 * overwrites what is in its way. Shape tests call GenerateTree directly; the ground test goes
 * through Generate, which also depends on chance.
 */
#include <gtest/gtest.h>

#include <string>

#include "NamedBlockSet.h"
#include "engine/core/Random.h"
#include "world/Map.h"
#include "world/TreeGenerator.h"

namespace {
using world::Map;
using world::TreeGenerator;
using world::Vector3i;

class TreeGeneratorTest : public ::testing::Test {
 protected:
  TreeGeneratorTest() { map_.SetBlockSet(world_test::TerrainBlockSet()); }

  const blocks::Block* Block(const char* name) const { return map_.GetBlockSet()->GetBlock(name); }
  std::string NameAt(const Vector3i& p) const {
    const world::BlockData cell = map_.GetBlock(p);
    return cell.IsEmpty() ? "empty" : cell.block->GetName();
  }
  int CountLeaves() const {
    int count = 0;
    // The range is generous around a crown at (8, 37, 8), which spans 2 to 14 in x and z and 34 to
    // 40 in y, so stray leaves outside it would be counted too.
    for (int32_t x = -10; x < 30; ++x)
      for (int32_t y = 0; y < 60; ++y)
        for (int32_t z = -10; z < 30; ++z) count += map_.GetBlock(x, y, z).block == Block("Leaves");
    return count;
  }

  Map map_;
};

TEST_F(TreeGeneratorTest, TakesTheFirstWoodAndLeavesOfTheBlockSet) {
  // Wood and leaves each occur twice, in opposite order, so picking the last match would give
  // different indices.
  map_.SetBlockSet(world_test::NamedBlockSet({"Leaves", "Wood", "Wood", "Leaves"}));
  const TreeGenerator tree(map_);
  EXPECT_EQ(tree.GetWood(), map_.GetBlockSet()->GetBlock(1));
  EXPECT_EQ(tree.GetLeaves(), map_.GetBlockSet()->GetBlock(0));
}

TEST_F(TreeGeneratorTest, TrunkAndCrownCellsInAnEmptyWorld) {
  TreeGenerator(map_).GenerateTree(8, 31, 8);
  struct Case {
    Vector3i cell;
    const char* expected;
  };
  // The trunk fills 31 to 38 and the crown is centred at 37. A cell belongs to the crown if dx² +
  // 4dy² + dz² <= 36: (14, 37, 8) gives exactly 36 and is in, (9, 34, 8) gives 1 + 36 = 37 and is
  // out, and (13, 37, 12) gives 25 + 16 = 41 and is out.
  const Case cases[] = {
      {{8, 30, 8}, "empty"},   {{8, 31, 8}, "Wood"},    {{8, 34, 8}, "Wood"},    {{8, 38, 8}, "Wood"},
      {{8, 39, 8}, "Leaves"},  {{8, 40, 8}, "Leaves"},  {{8, 41, 8}, "empty"},   {{14, 37, 8}, "Leaves"},
      {{2, 37, 8}, "Leaves"},  {{8, 37, 14}, "Leaves"}, {{15, 37, 8}, "empty"},  {{9, 34, 8}, "empty"},
      {{10, 35, 8}, "Leaves"}, {{9, 35, 8}, "Leaves"},  {{13, 37, 12}, "empty"}, {{12, 37, 11}, "Leaves"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameAt(c.cell), c.expected) << c.cell.x << ", " << c.cell.y << ", " << c.cell.z;
  EXPECT_EQ(map_.GetBlock(8, 33, 8).GetDirection(), world::BlockDirection::Z_PLUS);
}

TEST_F(TreeGeneratorTest, CrownIsTheWholeEllipsoidWhenNothingBlocksIt) {
  TreeGenerator(map_).GenerateTree(8, 31, 8);
  int inside = 0;
  // Counts the ellipsoid by brute force: radius 6 horizontally and 3 vertically. The factor 4 on
  // dy makes one step up cost as much as two sideways.
  for (int32_t dx = -6; dx <= 6; ++dx)
    for (int32_t dy = -3; dy <= 3; ++dy)
      for (int32_t dz = -6; dz <= 6; ++dz) inside += dx * dx + 4 * dy * dy + dz * dz <= 36;
  const int trunkCellsInCrown = 5;  // heights 34 to 38 of the ellipsoid's central column lie in the trunk
  EXPECT_EQ(CountLeaves(), inside - trunkCellsInCrown);
}

TEST_F(TreeGeneratorTest, OccupiedCentreGrowsNoLeaves) {
  // The stone sits on the crown's centre, which is also a trunk cell. Since the wood later
  // replaces it, the missing leaves show that the centre is examined before the trunk is written
  // there.
  map_.SetBlock(Block("Stone"), 8, 37, 8);
  TreeGenerator(map_).GenerateTree(8, 31, 8);
  EXPECT_EQ(CountLeaves(), 0);
  for (int32_t y = 31; y <= 38; ++y) EXPECT_EQ(NameAt({8, y, 8}), "Wood") << "wood replaces the stone too, y " << y;
}

TEST_F(TreeGeneratorTest, LeavesStopAtBlocksAndNeverReplaceThem) {
  // The wall at x = 11 is taller and wider than the crown, so no path leads around it. Cell (12,
  // 37, 8) satisfies the ellipsoid formula and is empty just because the spread cannot reach it.
  for (int32_t y = 30; y < 45; ++y)
    for (int32_t z = 0; z < 17; ++z) map_.SetBlock(Block("Sand"), 11, y, z);  // a wall across the crown
  TreeGenerator(map_).GenerateTree(8, 31, 8);
  EXPECT_EQ(NameAt({10, 37, 8}), "Leaves");
  EXPECT_EQ(NameAt({11, 37, 8}), "Sand");
  EXPECT_EQ(NameAt({12, 37, 8}), "empty") << "behind the wall, reached only through it";
}

TEST_F(TreeGeneratorTest, OnlyGroundNamedDirtCanCarryATree) {
  struct Case {
    const char* ground;  // null: nothing below
    bool trees;
  };
  const Case cases[] = {{"Dirt", true},  {"Grass", false}, {"Water", false},
                        {"Sand", false}, {"Stone", false}, {nullptr, false}};
  auto otherDirt = std::make_shared<world_test::TestBlock>();
  otherDirt->SetName("Dirt");  // any block of that name counts
  // A fixed seed makes the number of planted trees repeatable from run to run.
  engine::Random::Seed(7);
  for (const Case& c : cases) {
    Map map;
    map.SetBlockSet(map_.GetBlockSet());
    const TreeGenerator tree(map);
    int planted = 0;
    for (int32_t i = 0; i < 200; ++i) {
      // Tries are 16 cells apart while a crown is 13 wide, so one tree cannot affect the next try.
      const int32_t x = i * 16;
      if (c.ground) map.SetBlock(map.GetBlockSet()->GetBlock(c.ground), x, 40, 0);
      tree.Generate(x, 41, 0);
      // Wood in the cell above the ground is the trunk's base, so each try adds 0 or 1.
      planted += map.GetBlock(x, 41, 0).block == tree.GetWood();
    }
    if (c.trees)
      EXPECT_NEAR(planted, 40, 15) << c.ground << ": about one try in five plants a tree";
    else
      EXPECT_EQ(planted, 0) << (c.ground ? c.ground : "nothing");
  }
  blocks::BlockSet::BlockList withOtherDirt = map_.GetBlockSet()->GetBlocks();
  // Appended after the set's own dirt, so a lookup by name may find the first one while the ground
  // holds this one. The generator therefore has to compare names, not block pointers.
  withOtherDirt.push_back(otherDirt);
  auto set = std::make_shared<blocks::BlockSet>();
  set->SetBlocks(std::move(withOtherDirt));
  Map map;
  map.SetBlockSet(set);
  map.SetBlock(otherDirt.get(), 0, 40, 0);
  const TreeGenerator tree(map);
  int planted = 0;
  // Retries at the same spot until a tree appears. At one chance in five, 50 failures in a row
  // have a probability of about 0.00001.
  for (int32_t i = 0; i < 50 && !planted; ++i) {
    tree.Generate(0, 41, 0);
    planted += map.GetBlock(0, 41, 0).block == tree.GetWood();
  }
  EXPECT_EQ(planted, 1) << "a second block named Dirt";
}

TEST_F(TreeGeneratorTest, TheFloorStopsTheCrownLikeABlockAndNothingIsWrittenBelowIt) {
  struct Case {
    int32_t trunkY;
    int expectedLeaves;
  };
  const int trunkCellsAboveFloor = 3;
  // The trunk from -5 to 2 has its cells 0, 1 and 2 above the floor and inside the crown, so three
  // ellipsoid cells hold wood instead of leaves. With the centre at 1, y >= 0 means dy >= -1.
  int aboveFloor = -trunkCellsAboveFloor;  // the crown of a trunk at -5 (centre 1) where y >= 0
  for (int32_t dx = -6; dx <= 6; ++dx)
    for (int32_t dy = -1; dy <= 3; ++dy)
      for (int32_t dz = -6; dz <= 6; ++dz) aboveFloor += dx * dx + 4 * dy * dy + dz * dz <= 36;
  const Case cases[] = {
      {-20, 0},          // all of it below
      {-8, 0},           // the centre below, part of the crown above
      {-5, aboveFloor},  // the centre above, the crown's lowest layers below
  };
  for (const Case& c : cases) {
    Map map;
    map.SetBlockSet(map_.GetBlockSet());
    TreeGenerator(map).GenerateTree(8, c.trunkY, 8);
    int leaves = 0;
    for (int32_t x = 0; x < 17; ++x)
      for (int32_t y = 0; y < 8; ++y)
        for (int32_t z = 0; z < 17; ++z) leaves += map.GetBlock(x, y, z).block == Block("Leaves");
    EXPECT_EQ(leaves, c.expectedLeaves) << "trunk at " << c.trunkY;
    // Writing below the floor would create a chunk at a negative height, so the lowest chunk
    // height reveals it.
    EXPECT_GE(map.GetChunks().GetMinY(), 0) << "trunk at " << c.trunkY;
  }
}

TEST_F(TreeGeneratorTest, BlockSetWithoutLeavesPlantsABareTrunk) {
  map_.SetBlockSet(world_test::NamedBlockSet({"Wood"}));
  TreeGenerator(map_).GenerateTree(0, 10, 0);
  EXPECT_EQ(NameAt({0, 17, 0}), "Wood");
  // This cell is next to the crown's centre at (0, 16, 0), where leaves would otherwise grow.
  EXPECT_EQ(NameAt({1, 16, 0}), "empty");
}

}  // namespace
