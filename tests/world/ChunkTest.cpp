/*
 * Pins down how a world position splits into a chunk position plus a local one from 0 to 15, and
 * how a chunk stores blocks. The first three tests use only static helpers on tables of worked
 * cases, so no map is needed. The last builds a chunk on a map and reads back what it wrote.
 */
#include <gtest/gtest.h>

#include "TestBlocks.h"
#include "world/Chunk.h"
#include "world/Map.h"

namespace {
using world::BlockData;
using world::BlockDirection;
using world::Chunk;
using world::Vector3i;

TEST(ChunkTest, WorldPositionsSplitByFlooringShiftAndMask) {
  struct Case {
    int32_t world, chunk, local;
  };
  // The split floors rather than truncating toward zero: -17 lies in chunk -2, which starts at
  // -32, so its local part is 15.
  const Case cases[] = {{0, 0, 0},    {15, 0, 15},   {16, 1, 0},  {-1, -1, 15},
                        {-16, -1, 0}, {-17, -2, 15}, {100, 6, 4}, {-100, -7, 12}};
  for (const Case& c : cases) {
    // Negating y runs the round trip below with both signs in one position.
    const Vector3i p(c.world, -c.world, c.world);
    EXPECT_EQ(Chunk::ToChunkPosition(p), Chunk::ToChunkPosition(c.world, -c.world, c.world));
    EXPECT_EQ(Chunk::ToChunkPosition(p).x, c.chunk) << c.world;
    EXPECT_EQ(Chunk::ToLocalPosition(p).x, c.local) << c.world;
    EXPECT_TRUE(Chunk::IsCorrectLocalPosition(Chunk::ToLocalPosition(p)));
    EXPECT_EQ(Chunk::ToWorldPosition(Chunk::ToChunkPosition(p), Chunk::ToLocalPosition(p)), p) << c.world;
  }
}

TEST(ChunkTest, LocalPositionIsCorrectOnlyInsideZeroToFifteen) {
  struct Case {
    Vector3i local;
    bool correct;
  };
  const Case cases[] = {{{0, 0, 0}, true},   {{15, 15, 15}, true}, {{16, 0, 0}, false},
                        {{0, -1, 0}, false}, {{0, 0, 16}, false},  {{-1, 15, 15}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Chunk::IsCorrectLocalPosition(c.local), c.correct) << c.local;
    EXPECT_EQ(Chunk::IsCorrectLocalPosition(c.local.x, c.local.y, c.local.z), c.correct) << c.local;
  }
}

TEST(ChunkTest, FixCoordsMovesOneChunkAtMost) {
  struct Case {
    Vector3i local;
    bool changed;
    Vector3i chunk;  // from (5, 5, 5)
    Vector3i fixed;
  };
  // Each axis shifts by at most 16 cells and one chunk, so far-off input stays out of range: -17
  // becomes -1 in chunk 4, and 32 becomes 16 in chunk 6.
  const Case cases[] = {
      {{0, 7, 15}, false, {5, 5, 5}, {0, 7, 15}},  {{-1, 16, 3}, true, {4, 6, 5}, {15, 0, 3}},
      {{3, -16, 31}, true, {5, 4, 6}, {3, 0, 15}}, {{-17, 0, 0}, true, {4, 5, 5}, {-1, 0, 0}},
      {{32, 0, 0}, true, {6, 5, 5}, {16, 0, 0}},   {{-1, -1, -1}, true, {4, 4, 4}, {15, 15, 15}},
  };
  for (const Case& c : cases) {
    Vector3i chunk(5, 5, 5);
    Vector3i local = c.local;
    EXPECT_EQ(Chunk::FixCoords(chunk, local), c.changed) << c.local;
    EXPECT_EQ(chunk, c.chunk) << c.local;
    EXPECT_EQ(local, c.fixed) << c.local;
  }
}

TEST(ChunkTest, CellsStartEmptyAndKeepBlockAndFacing) {
  // Declared before the map and chunk so that it is destroyed after them; the chunk hands back
  // this very address.
  world_test::TestBlock stone;
  world::Map map;
  map.SetBlockSet(world_test::BorrowedSet({&stone}));
  Chunk chunk(map, {2, 0, -3});
  EXPECT_EQ(&chunk.GetMap(), &map);
  EXPECT_EQ(chunk.GetPosition(), Vector3i(2, 0, -3));
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(chunk.GetBlock(i, 15 - i, i).IsEmpty());
  chunk.SetBlock(BlockData(&stone, BlockDirection::X_MINUS), {15, 0, 7});
  EXPECT_EQ(chunk.GetBlock(15, 0, 7).block, &stone);
  EXPECT_EQ(chunk.GetBlock(15, 0, 7).GetDirection(), BlockDirection::X_MINUS);
  // The written cell with x and z swapped, which would hold the stone if the axes were mixed up.
  EXPECT_TRUE(chunk.GetBlock(7, 0, 15).IsEmpty());
}

}  // namespace
