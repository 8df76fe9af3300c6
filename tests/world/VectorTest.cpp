/*
 * Pins the arithmetic, hashing, equality and text form of the two integer vector types with
 * hand-computed values. Each test stands alone and shares no state. Most work through literal
 * cases, with extremes such as INT_MAX and negative components chosen where rounding, shifting or
 * overflow would give another result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

#include "world/Vector2i.h"
#include "world/Vector3i.h"

namespace {
using world::Vector2i;
using world::Vector3i;

TEST(Vector3iTest, TwoValueConstructorLeavesZAtZero) { EXPECT_EQ(Vector3i(5, 7), Vector3i(5, 7, 0)); }

TEST(Vector3iTest, DirectionTableIsInPropagationOrder) {
  const Vector3i expected[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}};
  // An assertion rather than an expectation, because the loop below indexes six entries and must
  // not run on a shorter table.
  ASSERT_EQ(Vector3i::directions.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Vector3i::directions[i], expected[i]) << i;
  EXPECT_EQ(Vector3i::directions[0], Vector3i::left);
  EXPECT_EQ(Vector3i::directions[5], Vector3i::up);
  EXPECT_EQ(Vector3i::forward + Vector3i::back, Vector3i::zero);
  EXPECT_EQ(Vector3i::one - Vector3i::right, Vector3i(0, 1, 1));
}

TEST(Vector3iTest, DistanceSquaredIsSymmetricAndZeroToItself) {
  struct Case {
    Vector3i a, b;
    int32_t expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 0},   {{1, 2, 3}, {1, 2, 3}, 0},     {{0, 0, 0}, {1, 2, 3}, 14},
      {{-3, 0, 4}, {0, 0, 0}, 25}, {{-1, -1, -1}, {1, 1, 1}, 12}, {{5, 0, 0}, {-5, 0, 0}, 100},
  };
  // Both argument orders and the member form must agree. For (-3, 0, 4) against the origin the sum
  // is 9 + 0 + 16 = 25.
  for (const Case& c : cases) {
    EXPECT_EQ(Vector3i::DistanceSquared(c.a, c.b), c.expected) << c.a << c.b;
    EXPECT_EQ(Vector3i::DistanceSquared(c.b, c.a), c.expected) << c.a << c.b;
    EXPECT_EQ(c.a.DistanceSquared(c.b), c.expected) << c.a << c.b;
  }
}

TEST(Vector3iTest, MinAndMaxArePerComponent) {
  EXPECT_EQ(Vector3i::Min({1, 5, -3}, {2, -1, -3}), Vector3i(1, -1, -3));
  EXPECT_EQ(Vector3i::Max({1, 5, -3}, {2, -1, -3}), Vector3i(2, 5, -3));
  EXPECT_EQ(Vector2i::Min({1, 5}, {2, -1}), Vector2i(1, -1));
  EXPECT_EQ(Vector2i::Max({1, 5}, {2, -1}), Vector2i(2, 5));
}

TEST(Vector3iTest, HashShiftsYLeftAndZRightArithmetically) {
  struct Case {
    Vector3i v;
    int32_t expected;
  };
  // For (1, 2, 3), y gives 2 << 2 = 8 and z gives 3 >> 2 = 0, which with x = 1 makes 9. z = -1
  // must give -1, where a division by 4 would give 0. INT_MAX shifted left by two keeps its low 32
  // bits, which are -4.
  const Case cases[] = {
      {{1, 2, 3}, 9},   {{0, 0, -4}, -1}, {{0, 0, -1}, -1}, {{0, 0, 1}, 0},
      {{0, -1, 0}, -4}, {{7, 0, 0}, 7},   {{0, 0, 8}, 2},   {{0, INT_MAX, 0}, -4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.GetHashCode(), c.expected) << c.v;
  EXPECT_EQ(Vector2i(1, 2).GetHashCode(), 9);
  EXPECT_EQ(Vector2i(0, -1).GetHashCode(), -4);
  EXPECT_EQ(Vector2i(-1, 0).GetHashCode(), -1);
}

TEST(Vector3iTest, EqualsOnlyMatchesTheSameTypeAndComponents) {
  EXPECT_TRUE(Vector3i(1, 2, 3).Equals(Vector3i(1, 2, 3)));
  EXPECT_FALSE(Vector3i(1, 2, 3).Equals(Vector3i(1, 2, 4)));
  // Equal x and y with a zero z is still no match across the two types, in either direction.
  EXPECT_FALSE(Vector3i(1, 2, 0).Equals(Vector2i(1, 2)));
  EXPECT_FALSE(Vector2i(1, 2).Equals(Vector3i(1, 2, 0)));
  EXPECT_TRUE(Vector2i(1, 2).Equals(Vector2i(1, 2)));
  EXPECT_FALSE(Vector2i(1, 2).Equals(Vector2i(2, 1)));
  EXPECT_NE(Vector3i(1, 2, 3), Vector3i(3, 2, 1));
}

TEST(Vector3iTest, TextShowsComponentsSeparatedBySpaces) {
  EXPECT_EQ(Vector3i(1, -2, 3).ToString(), "Vector3i(1 -2 3)");
  EXPECT_EQ(Vector3i(INT_MIN, 0, 0).ToString(), "Vector3i(-2147483648 0 0)");
  EXPECT_EQ(Vector2i(4, -1).ToString(), "Vector2i(4 -1)");
}

TEST(Vector3iTest, ConvertsToFloatVectorAndWrapsAtThirtyTwoBits) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so the conversion rounds it to 16777216.
  const glm::vec3 v = Vector3i(-3, 0, 16777217);
  EXPECT_EQ(v, glm::vec3(-3.0f, 0.0f, 16777216.0f));
  // Overflow of built-in signed addition is undefined in C++, so these cases hold the operators to
  // a defined wrap from one end of the range to the other.
  EXPECT_EQ(Vector3i(INT_MAX, 0, 0) + Vector3i::right, Vector3i(INT_MIN, 0, 0));
  EXPECT_EQ(Vector2i(INT_MIN, 0) - Vector2i::right, Vector2i(INT_MAX, 0));
}

TEST(Vector3iTest, HashesServeUnorderedSets) {
  std::unordered_set<Vector3i> cells;
  for (const Vector3i& d : Vector3i::directions) cells.insert(d);
  // Left is already in the set through the direction table, so this insert must leave the size at
  // six.
  cells.insert(Vector3i::left);
  EXPECT_EQ(cells.size(), 6u);
  EXPECT_TRUE(cells.contains(Vector3i::down));
  EXPECT_FALSE(cells.contains(Vector3i::zero));
  std::unordered_set<Vector2i> columns{Vector2i::up, Vector2i::down, Vector2i::up};
  EXPECT_EQ(columns.size(), 2u);
}

}  // namespace
