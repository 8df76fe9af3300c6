/*
 * Checks the record of which columns are built and the search for the nearest one that is not. The
 * search only reports a column; it is SetBuilt that takes it out of later searches. Alternating
 * the two therefore walks outward from a centre until the radius is used up and the search returns
 * nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "world/ColumnMap.h"

namespace {
using world::ColumnMap;
using world::Vector3i;

TEST(ColumnMapTest, RecordsStartNotBuiltAndStayBuilt) {
  ColumnMap columns;
  EXPECT_FALSE(columns.IsBuilt(-4, 9));
  EXPECT_FALSE(columns.GetColumnChunk(-4, 9).built);
  columns.SetBuilt(-4, 9);
  EXPECT_TRUE(columns.IsBuilt(-4, 9));
  EXPECT_FALSE(columns.IsBuilt(-4, 8));
  EXPECT_EQ(&columns.GetColumnChunk(-4, 9), &columns.GetColumnChunk(-4, 9));
}

TEST(ColumnMapTest, ClosestEmptyColumnStartsAtTheCentreThenScansZThenX) {
  ColumnMap columns;
  EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 3), Vector3i(0, 0, 0));
  columns.SetBuilt(0, 0);
  // Four columns tie at distance 1; the lowest z wins, hence (0, -1) before (-1, 0).
  EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 3), Vector3i(0, 0, -1));
}

// Claiming columns one by one visits all 29 within radius 3, nearest first, ties in scan order.
TEST(ColumnMapTest, ClaimingEveryClosestColumnCoversTheDiscInOrder) {
  struct Case {
    int32_t cx, cz;
  };
  // The second centre shows that order and radius are relative to the centre, not to the origin.
  for (const Case& c : {Case{0, 0}, Case{-7, 12}}) {
    ColumnMap columns;
    const Vector3i centre(c.cx, 0, c.cz);
    std::vector<Vector3i> claimed;
    while (std::optional<Vector3i> next = columns.GetClosestEmptyColumn(c.cx, c.cz, 3)) {
      // Stops the loop if a claimed column were offered again, which would otherwise never end.
      ASSERT_LT(claimed.size(), 100u);
      claimed.push_back(*next);
      columns.SetBuilt(next->x, next->z);
    }
    ASSERT_EQ(claimed.size(), 29u);
    const Vector3i firstFive[] = {{0, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(claimed[i] - centre, firstFive[i]) << i;
    for (size_t i = 1; i < claimed.size(); ++i) {
      const int32_t before = Vector3i::DistanceSquared(centre, claimed[i - 1]);
      const int32_t now = Vector3i::DistanceSquared(centre, claimed[i]);
      ASSERT_LE(before, now) << i;
      if (before == now) {
        const bool scanOrder =
            claimed[i - 1].z < claimed[i].z || (claimed[i - 1].z == claimed[i].z && claimed[i - 1].x < claimed[i].x);
        EXPECT_TRUE(scanOrder) << claimed[i - 1] << " before " << claimed[i];
      }
      // Squared radius, edge included: offset (3, 0) gives 9 and belongs, (3, 1) gives 10 and does
      // not.
      EXPECT_LE(now, 9);
      EXPECT_EQ(claimed[i].y, 0);
    }
  }
}

TEST(ColumnMapTest, RadiusZeroSeesOnlyTheCentreAndNegativeSeesNothing) {
  ColumnMap columns;
  EXPECT_EQ(columns.GetClosestEmptyColumn(5, -5, 0), Vector3i(5, 0, -5));
  columns.SetBuilt(5, -5);
  EXPECT_EQ(columns.GetClosestEmptyColumn(5, -5, 0), std::nullopt);
  // Column (0, 0) is still unbuilt here, so the empty result comes from the radius alone.
  EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, -1), std::nullopt);
}

}  // namespace
