/*
 * Exercises the growable lists, the fixed 16-cell chunks and the maps that join such chunks into
 * an unbounded field. Lists hold owned elements between an inclusive min and an exclusive max, and
 * grow when something is added outside. Chunks and lists throw on an index outside their bounds,
 * while SafeGet on a list answers null. Maps take world positions, split them into chunk and local
 * parts, and create a chunk only on a write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "world/Chunk2D.h"
#include "world/Chunk3D.h"
#include "world/List2D.h"
#include "world/List3D.h"
#include "world/Map2D.h"
#include "world/Map3D.h"

namespace {
using world::Chunk2D;
using world::Chunk3D;
using world::List2D;
using world::List3D;
using world::Map2D;
using world::Map3D;
using world::Vector2i;
using world::Vector3i;

struct Item {
  int value = 0;
};

TEST(ListTest, EmptyGridsHoldNothingAnywhere) {
  List2D<Item> flat;
  List3D<Item> grid;
  // With min equal to max the half-open range is empty, so even the origin is outside.
  EXPECT_EQ(grid.GetMin(), Vector3i::zero);
  EXPECT_EQ(grid.GetMax(), Vector3i::zero);
  for (const Vector3i& p : {Vector3i(0, 0, 0), Vector3i(-1, 0, 0), Vector3i(3, 4, 5)}) {
    EXPECT_FALSE(grid.IsCorrectIndex(p));
    EXPECT_EQ(grid.SafeGet(p), nullptr);
    EXPECT_EQ(flat.SafeGet(p.x, p.y), nullptr);
  }
}

TEST(ListTest, IndexIsInsideAtMinAndOutsideAtMax) {
  const List3D<Item> grid({-2, 0, 3}, {2, 5, 4});
  EXPECT_EQ(grid.GetSize(), Vector3i(4, 5, 1));
  struct Case {
    Vector3i pos;
    bool inside;
  };
  // The far inside corner is max minus one on each axis, (1, 4, 3); each false case breaks a
  // single axis.
  const Case cases[] = {
      {{-2, 0, 3}, true},  {{1, 4, 3}, true},   {{2, 0, 3}, false},  {{-2, 5, 3}, false},
      {{-2, 0, 4}, false}, {{-3, 0, 3}, false}, {{0, -1, 3}, false}, {{0, 2, 2}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.IsCorrectIndex(c.pos), c.inside) << c.pos;
    // Get is called only for inside positions because it throws elsewhere; a null here means an
    // empty cell, not a bad index.
    if (c.inside) {
      EXPECT_EQ(grid.Get(c.pos), nullptr) << "a sized grid starts empty";
    }
  }
}

TEST(ListTest, AddOrReplaceGrowsExactlyToThePositionAndKeepsZeroInside) {
  List2D<Item> flat;
  Item* item = flat.AddOrReplace(std::make_unique<Item>(Item{4}), Vector2i(-3, 2));
  // Growth stretches the empty range at zero just far enough: x runs from -3 to max(0, -3 + 1) =
  // 0, y from min(0, 2) = 0 to 2 + 1 = 3. Zero stays within the bounds as an end, but since max is
  // exclusive, x = 0 is not a valid index here.
  EXPECT_EQ(flat.GetMin(), Vector2i(-3, 0));
  EXPECT_EQ(flat.GetMax(), Vector2i(0, 3));
  EXPECT_EQ(flat.SafeGet(-3, 2), item);
  EXPECT_EQ(flat.SafeGet(-2, 2), nullptr);

  List3D<Item> grid;
  grid.AddOrReplace(std::make_unique<Item>(), 10, 0, 10);
  EXPECT_EQ(grid.GetMin(), Vector3i(0, 0, 0));
  EXPECT_EQ(grid.GetMax(), Vector3i(11, 1, 11));
  grid.AddOrReplace(std::make_unique<Item>(), 5, 0, 5);  // inside: no growth
  EXPECT_EQ(grid.GetMax(), Vector3i(11, 1, 11));
}

TEST(ListTest, GrowthInEveryDirectionKeepsEachElementAtItsPosition) {
  const std::vector<Vector3i> positions = {{0, 0, 0},   {3, -2, 1},  {-4, 5, -6}, {7, 1, -1},
                                           {-1, -7, 9}, {2, 2, -12}, {-9, 0, 0},  {0, 11, 4}};
  List3D<Item> grid;
  std::vector<Item*> stored;
  for (size_t i = 0; i < positions.size(); ++i)
    stored.push_back(grid.AddOrReplace(std::make_unique<Item>(Item{static_cast<int>(i)}), positions[i]));
  // Lowest and highest coordinate per axis over all positions, with one added to the highest: x
  // spans -9 to 7, so max.x is 8.
  EXPECT_EQ(grid.GetMin(), Vector3i(-9, -7, -12));
  EXPECT_EQ(grid.GetMax(), Vector3i(8, 12, 10));
  for (size_t i = 0; i < positions.size(); ++i) {
    // Comparing addresses shows that growing moves the elements' ownership to new slots without
    // copying the elements, so pointers handed out earlier stay usable.
    ASSERT_EQ(grid.SafeGet(positions[i]), stored[i]) << positions[i];
    EXPECT_EQ(stored[i]->value, static_cast<int>(i));
  }
  // The min corner is inside the bounds, yet nothing was ever added there.
  EXPECT_EQ(grid.SafeGet(-9, -7, -12), nullptr);

  List2D<Item> flat;
  const std::vector<Vector2i> columns = {{2, 3}, {-5, 1}, {4, -6}, {-1, -1}};
  // Values start at 1 so that none matches the 0 of a freshly created Item.
  for (size_t i = 0; i < columns.size(); ++i) flat.GetInstance(columns[i]).value = static_cast<int>(i) + 1;
  for (size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(flat.SafeGet(columns[i])->value, static_cast<int>(i) + 1);
}

TEST(ListTest, GetInstanceCreatesOnceAndReplaceSwapsTheElement) {
  List3D<Item> grid;
  Item& first = grid.GetInstance(-1, 2, -3);
  EXPECT_EQ(&grid.GetInstance(Vector3i(-1, 2, -3)), &first);
  // The reference taken above is not read past this point, as another Item now occupies the cell.
  Item* replacement = grid.AddOrReplace(std::make_unique<Item>(Item{9}), -1, 2, -3);
  EXPECT_EQ(grid.Get(-1, 2, -3), replacement);
  EXPECT_EQ(grid.GetInstance(-1, 2, -3).value, 9);
}

TEST(GridIndexTest, GetAndSetOutsideTheBoundsReportAnOutOfRangeIndex) {
  List2D<Item> flat;
  // Gives the flat list the bounds x from -1 to 0 and y from 0 to 3, max exclusive, on which its
  // cases below rely.
  flat.GetInstance(-1, 2);
  List3D<Item> grid({-2, 0, 3}, {2, 5, 4});
  Chunk2D<int16_t> column;
  Chunk3D<uint8_t> cells;
  struct Case {
    const char* what;
    std::function<void()> access;
  };
  // Two cases need a check per axis, not just on the flattened offset. In the list of size (4, 5,
  // 1), position (4, -1, 3) is offset (6, -1, 0); with x varying fastest that flattens to 6 - 4 =
  // 2, a real slot.
  const Case cases[] = {
      {"List2D Get at max.x", [&] { flat.Get(0, 2); }},
      {"List2D Get below min.y", [&] { flat.Get(-1, -1); }},
      {"List2D Set at max.y", [&] { flat.Set(nullptr, -1, 3); }},
      {"empty List2D Get at zero", [] { List2D<Item>().Get(0, 0); }},
      {"List3D Get at max.z", [&] { grid.Get(0, 0, 4); }},
      {"List3D Get below min.x", [&] { grid.Get(-3, 0, 3); }},
      {"List3D Set at max.y", [&] { grid.Set(nullptr, 0, 5, 3); }},
      {"List3D Get inside the array but not the bounds", [&] { grid.Get(4, -1, 3); }},
      {"empty List3D Set at zero", [] { List3D<Item>().Set(nullptr, 0, 0, 0); }},
      {"Chunk2D Get at 16", [&] { column.Get(16, 0); }},
      {"Chunk2D Set at -1", [&] { column.Set(1, 0, -1); }},
      {"Chunk3D Get at 16", [&] { cells.Get(0, 16, 0); }},
      {"Chunk3D Get at -1", [&] { cells.Get(Vector3i(-1, 0, 0)); }},
      {"Chunk3D Set at 16", [&] { cells.Set(1, 0, 0, 16); }},
      {"Chunk3D Set inside the array but not the box", [&] { cells.Set(1, 17, 0, 0); }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.access(), std::out_of_range) << c.what;
  EXPECT_NO_THROW(grid.Get(1, 4, 3));
  EXPECT_NO_THROW(cells.Set(1, 15, 15, 15));
  EXPECT_EQ(cells.Get(15, 15, 15), 1) << "a refused write leaves the cells as they were";
  // With x fastest and z next, the refused write at (17, 0, 0) would have landed here, as 1 + 1 *
  // 16 = 17.
  EXPECT_EQ(cells.Get(1, 0, 1), 0);
}

TEST(MapGridTest, ReadsNeverAllocateAndNegativePositionsLandInLowerChunks) {
  Map3D<uint8_t> field(7);
  EXPECT_EQ(field.Get(-1, -1, -1), 7);
  // GetChunk takes a chunk position, unlike Get and Set, which take world positions; the null
  // shows that the read above created nothing.
  EXPECT_EQ(field.GetChunk(-1, -1, -1), nullptr);
  field.Set(3, Vector3i(-1, -1, -1));
  ASSERT_NE(field.GetChunk(-1, -1, -1), nullptr);
  EXPECT_EQ(field.GetChunk(-1, -1, -1)->Get(15, 15, 15), 3);
  EXPECT_EQ(field.Get(-1, -1, -1), 3);
  // Cells of a chunk made by a write read zero, not the default.
  EXPECT_EQ(field.Get(-16, -16, -16), 0);
  // One step below -16 is chunk -2, and 0 is chunk 0; neither was written, so both still give the
  // default 7.
  EXPECT_EQ(field.Get(-17, -1, -1), 7);
  EXPECT_EQ(field.Get(0, -1, -1), 7);
}

TEST(MapGridTest, FlatFieldUsesXAndZ) {
  Map2D<int16_t> heights(-5);
  EXPECT_EQ(heights.Get(-1, 16), -5);
  EXPECT_EQ(heights.GetChunk(-1, 1), nullptr);
  // The value comes first, then x and z: z = 16 is local 0 of chunk 1, and x = -1 is local 15 of
  // chunk -1.
  heights.Set(40, -1, 16);
  ASSERT_NE(heights.GetChunk(-1, 1), nullptr);
  EXPECT_EQ(heights.GetChunk(-1, 1)->Get(15, 0), 40);
  EXPECT_EQ(heights.Get(Vector2i(-1, 16)), 40);
  // The opposite corner of the same chunk, local (0, 15), reads zero, while z = 15 below falls in
  // chunk 0, which has no cells yet and gives the default.
  EXPECT_EQ(heights.Get(-16, 31), 0);
  EXPECT_EQ(heights.Get(-1, 15), -5);
}

}  // namespace
