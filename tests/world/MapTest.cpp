/*
 * Checks the block storage of Map and the cell value BlockData, with no renderers and no light
 * computation. Writes go through SetBlock, which finds or creates the chunk for a world position,
 * and reads go through GetBlock, which creates nothing. Positions outside the world's bounds are
 * ignored on write and read as empty. The chunk grid's bounds show what was allocated: its minimum
 * is inclusive and its maximum is one past the last chunk.
 */
#include <gtest/gtest.h>

#include "TestBlocks.h"
#include "world/BlockData.h"
#include "world/Map.h"

namespace {
using world::BlockData;
using world::BlockDirection;
using world::Map;
using world::Vector3i;
using world_test::TestBlock;

TEST(BlockDataTest, EmptyCellIsSeeThroughDarkAndPassable) {
  const BlockData empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetDirection(), BlockDirection::Z_PLUS);
  EXPECT_EQ(empty.GetLight(), 0);
  EXPECT_TRUE(empty.IsAlpha());
  EXPECT_FALSE(empty.IsSolid());
  EXPECT_FALSE(empty.IsFluid());
}

TEST(BlockDataTest, CellAnswersFromItsBlock) {
  struct Case {
    bool solid, fluid, alpha;
    int light;
    uint8_t expectedLight;
  };
  // The last case asks for light 20 and gets 15, the highest level a cell reports.
  const Case cases[] = {{true, false, false, 0, 0},
                        {false, true, true, 0, 0},
                        {false, false, true, 14, 14},
                        {true, false, false, 20, 15}};
  for (const Case& c : cases) {
    TestBlock block(c.solid, c.fluid);
    block.SetAlpha(c.alpha);
    block.SetLight(c.light);
    BlockData cell(&block);
    EXPECT_EQ(cell.GetDirection(), BlockDirection::Z_PLUS);
    cell.SetDirection(BlockDirection::X_PLUS);
    EXPECT_EQ(cell.GetDirection(), BlockDirection::X_PLUS);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_EQ(cell.IsSolid(), c.solid);
    EXPECT_EQ(cell.IsFluid(), c.fluid);
    EXPECT_EQ(cell.IsAlpha(), c.alpha);
    EXPECT_EQ(cell.GetLight(), c.expectedLight);
  }
}

class MapTest : public ::testing::Test {
 protected:
  // The body runs once all members are built, so set_ is ready although it is declared last.
  MapTest() { map.SetBlockSet(set_); }

  Map map;
  TestBlock stone;
  TestBlock dirt;
  const std::shared_ptr<blocks::BlockSet> set_ = world_test::BorrowedSet({&stone, &dirt});
};

TEST_F(MapTest, SetBlockAtNegativePositionCreatesTheLowerChunk) {
  map.SetBlock(&stone, -1, 5, -1);
  const world::Chunk* chunk = map.GetChunk({-1, 0, -1});
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->GetPosition(), Vector3i(-1, 0, -1));
  EXPECT_EQ(&chunk->GetMap(), &map);
  // World -1 is the last cell of chunk -1, local 15, as -1 * 16 + 15 = -1. Truncating division
  // would give chunk 0 instead.
  EXPECT_EQ(chunk->GetBlock(15, 5, 15).block, &stone);
  EXPECT_EQ(map.GetBlock(Vector3i(-1, 5, -1)).block, &stone);
  EXPECT_TRUE(map.GetBlock(-1, 6, -1).IsEmpty());
}

TEST_F(MapTest, WritesBelowTheFloorAreIgnored) {
  map.SetBlock(&stone, Vector3i(3, -1, 3));
  map.SetBlock(BlockData(&stone), -20, -100, 7);
  EXPECT_EQ(map.GetChunks().GetCount(), 0u);
  EXPECT_EQ(map.GetChunk({0, -1, 0}), nullptr);
  // Asking for a chunk instance below the floor gives null, so callers have to check the result
  // even though the call normally creates the chunk.
  EXPECT_EQ(map.GetChunkInstance({0, -1, 0}), nullptr);
  EXPECT_TRUE(map.GetBlock(3, -1, 3).IsEmpty());
}

TEST_F(MapTest, WritesOutsideTheBoundsAreIgnoredAndAllocateNothing) {
  // Cells run from -kEdge to kEdge - 1 on x and z, and from 0 to 255 on y. The first four
  // positions are each one step outside on a single axis.
  constexpr int32_t kEdge = 1 << 30;
  for (const Vector3i& p : {Vector3i(kEdge, 0, 0), Vector3i(-kEdge - 1, 5, 0), Vector3i(0, 0, kEdge),
                            Vector3i(3, 256, 3), Vector3i(2000000000, 70, -2000000000)}) {
    map.SetBlock(&stone, p);
    EXPECT_TRUE(map.GetBlock(p).IsEmpty()) << p;
  }
  EXPECT_EQ(map.GetChunks().GetCount(), 0u);
  map.SetBlock(&stone, kEdge - 1, 255, -kEdge);  // the last cells inside
  // 255 lies in chunk y 15, so the exclusive maximum is 16. On z the only chunk is the lowest one
  // allowed, which puts the maximum one above it.
  EXPECT_EQ(map.GetChunks().GetMax(), Vector3i(Map::kMaxChunkXZ, Map::kMaxChunkY, -Map::kMaxChunkXZ + 1));
  EXPECT_EQ(map.GetBlock(kEdge - 1, 255, -kEdge).block, &stone);
}

// The chunks are held where they are, not in a box reaching back to the origin.
TEST_F(MapTest, FarChunksAloneMakeTheGrid) {
  const Vector3i far(1000000, 70, -1000000), other(1000100, 3, -999900);
  map.SetBlock(&stone, far);
  map.SetBlock(&dirt, other);
  EXPECT_EQ(map.GetChunks().GetCount(), 2u);
  // 1000000 / 16 = 62500 and 1000100 / 16 rounds down to 62506, so x ends at 62507. On z, -999900
  // / 16 = -62493.75 rounds down to -62494. The box spans 7 * 5 * 7 positions but holds only two
  // chunks.
  EXPECT_EQ(map.GetChunks().GetMin(), Vector3i(62500, 0, -62500));
  EXPECT_EQ(map.GetChunks().GetMax(), Vector3i(62507, 5, -62493));
  EXPECT_EQ(map.GetBlock(far).block, &stone);
  EXPECT_EQ(map.GetBlock(other).block, &dirt);
  EXPECT_EQ(map.GetChunk({0, 0, 0}), nullptr);
}

TEST_F(MapTest, ReadsWithoutAChunkAreEmptyAndCreateNothing) {
  for (const Vector3i& p : {Vector3i(0, 0, 0), Vector3i(-50, 300, 12), Vector3i(5, -3, 5)})
    EXPECT_EQ(map.GetBlock(p), BlockData()) << p;
  EXPECT_EQ(map.GetChunk({0, 0, 0}), nullptr);
  EXPECT_EQ(map.GetChunks().GetSize(), Vector3i::zero);
}

TEST_F(MapTest, SetBlockKeepsTheFacingOfABlockDataAndDefaultsToZPlus) {
  map.SetBlock(BlockData(&stone, BlockDirection::Z_MINUS), 4, 20, -9);
  EXPECT_EQ(map.GetBlock(4, 20, -9), BlockData(&stone, BlockDirection::Z_MINUS));
  // Writing a plain block replaces the whole cell, so the earlier Z_MINUS facing is not carried
  // over.
  map.SetBlock(&dirt, Vector3i(4, 20, -9));
  EXPECT_EQ(map.GetBlock(4, 20, -9), BlockData(&dirt, BlockDirection::Z_PLUS));
  map.SetBlock(nullptr, 4, 20, -9);
  EXPECT_TRUE(map.GetBlock(4, 20, -9).IsEmpty());
}

TEST_F(MapTest, GetChunkInstanceCreatesOnceAndGrowsTheGrid) {
  world::Chunk* chunk = map.GetChunkInstance({-2, 3, 1});
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(map.GetChunkInstance({-2, 3, 1}), chunk);
  EXPECT_EQ(map.GetChunk({-2, 3, 1}), chunk);
  EXPECT_EQ(map.GetChunks().GetMin(), Vector3i(-2, 3, 1));
  EXPECT_EQ(map.GetChunks().GetMax(), Vector3i(-1, 4, 2));
  map.SetBlock(&stone, 200, 0, 200);
  // Cell 200 lies in chunk 12, which forces the grid to grow. Chunk pointers taken earlier must
  // survive that.
  EXPECT_EQ(map.GetChunk({-2, 3, 1}), chunk) << "growth keeps existing chunks";
}

TEST_F(MapTest, GetMaxYFindsTheHighestFilledCellOfTheColumn) {
  struct Case {
    const char* what;
    std::vector<Vector3i> filled;
    std::vector<Vector3i> cleared;
    int32_t x, z, expected;
  };
  // An empty column and a column with a block only at y = 0 both give 0, so the result alone
  // cannot tell them apart. In the cleared case the search passes the emptied cell at 40, finds
  // nothing in y 16 to 31 and ends at 9.
  const Case cases[] = {
      {"empty column", {}, {}, 3, 3, 0},
      {"only block at the floor", {{3, 0, 3}}, {}, 3, 3, 0},
      {"one block in a higher chunk", {{3, 37, 3}}, {}, 3, 3, 37},
      {"highest of several, gap of chunks", {{3, 5, 3}, {3, 70, 3}, {3, 12, 3}}, {}, 3, 3, 70},
      {"top cell of a chunk", {{3, 15, 3}}, {}, 3, 3, 15},
      {"neighbour columns do not count", {{4, 50, 3}, {3, 50, 4}, {3, 2, 3}}, {}, 3, 3, 2},
      {"cleared top falls back to the next block", {{3, 9, 3}, {3, 40, 3}}, {{3, 40, 3}}, 3, 3, 9},
      {"negative column", {{-1, 21, -20}, {0, 60, -20}}, {}, -1, -20, 21},
  };
  for (const Case& c : cases) {
    // A new map per case keeps blocks of one case from raising the result of the next.
    Map fresh;
    fresh.SetBlockSet(set_);
    for (const Vector3i& p : c.filled) fresh.SetBlock(&stone, p);
    for (const Vector3i& p : c.cleared) fresh.SetBlock(BlockData(), p);
    EXPECT_EQ(fresh.GetMaxY(c.x, c.z), c.expected) << c.what;
  }
}

TEST(MapLightTest, NewMapHasEmptyLightMapsAndNoBlockSet) {
  Map map;
  EXPECT_EQ(map.GetBlockSet(), nullptr);
  EXPECT_EQ(map.GetLightmap().GetLight(0, 0, 0), 1);
  EXPECT_EQ(map.GetSunLightmap().GetLight(0, 100, 0), 1);
  // Light can be stored where no block was ever set and before the map has a block set.
  map.GetLightmap().SetLight(12, 1, 2, 3);
  EXPECT_EQ(map.GetLightmap().GetLight(1, 2, 3), 12);
}

}  // namespace
