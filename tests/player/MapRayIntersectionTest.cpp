/*
 * Checks block picking with tables of rays and expected results, at three levels: a ray against a
 * whole map, a ray against one cube, and the rounding of a point to its cell. Cells are unit cubes
 * centred on whole coordinates, so faces lie at halves and the expected hit points can be worked
 * out by hand. The map cases return a point or nothing, while the single-cube cases return the ray
 * parameter t or kNoHit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "player/MapRayIntersection.h"

namespace player_test {
namespace {
using player::MapRayIntersection;
using world::Vector3i;

// The map needs no scene for picking.
class MapRayIntersectionTest : public ::testing::Test {
 protected:
  MapRayIntersectionTest() { map_.SetBlockSet(blocks_.Set()); }

  world::Map map_;
  TestBlocks blocks_;
};

TEST_F(MapRayIntersectionTest, FindsTheNearestPickableBlockWithinReach) {
  struct Case {
    std::string name;
    std::vector<std::pair<Vector3i, TestBlocks::Kind>> cells;
    glm::vec3 origin, direction;
    float distance;
    // Holds the point on the block's surface, or nothing when the ray must miss.
    std::optional<glm::vec3> hit;
  };
  using K = TestBlocks::Kind;
  const glm::vec3 forward(0, 0, 1);
  // Three equal components of 1 / sqrt(3) make a direction of length one, so the reach of these
  // rays is in world units.
  const float diagonal = 1.0f / std::sqrt(3.0f);
  // Reach is exclusive: from z = -3.5 the face at -0.5 is exactly 3 away and is missed with a
  // reach of 3, but hit with 3.25. In the off-ray case the ray ends near 5.77 on each axis, so
  // cell (5, 0, 0) lies in the box around it, yet at x = 4.5 the ray is already at y = 4.5. The
  // space diagonal enters cell (3, 3, 3) at 2.5 on each axis, about 4.33 along the ray.
  const std::vector<Case> cases = {
      {"a block straight ahead is hit on its near face",
       {{{0, 0, 0}, K::Stone}},
       {0, 0, -3},
       forward,
       10,
       glm::vec3(0, 0, -0.5f)},
      {"a block beyond the box of start and end is not tested",
       {{{0, 0, 12}, K::Stone}},
       {0, 0, -3},
       forward,
       10,
       std::nullopt},
      {"water in front is ignored",
       {{{0, 0, -1}, K::Water}, {{0, 0, 2}, K::Stone}},
       {0, 0, -3},
       forward,
       10,
       glm::vec3(0, 0, 1.5f)},
      {"a plant is hit as a full cube", {{{0, 0, 0}, K::Plant}}, {0, 0, -3}, forward, 10, glm::vec3(0, 0, -0.5f)},
      {"a cactus is hit as a full cube", {{{0, 0, 0}, K::Cactus}}, {0, 0, -3}, forward, 10, glm::vec3(0, 0, -0.5f)},
      {"the nearest of several blocks wins",
       {{{0, 0, 4}, K::Stone}, {{0, 0, 1}, K::Stone}},
       {0, 0, -3},
       forward,
       10,
       glm::vec3(0, 0, 0.5f)},
      {"an origin inside a block gives the point where the ray leaves it",
       {{{0, 0, 0}, K::Stone}},
       {0, 0, 0.2f},
       forward,
       10,
       glm::vec3(0, 0, 0.5f)},
      {"a block exactly at the reach is out of reach",
       {{{0, 0, 0}, K::Stone}},
       {0, 0, -3.5f},
       forward,
       3,
       std::nullopt},
      {"a little more reach hits it", {{{0, 0, 0}, K::Stone}}, {0, 0, -3.5f}, forward, 3.25f, glm::vec3(0, 0, -0.5f)},
      {"a block in the box but off the ray is missed",
       {{{5, 0, 0}, K::Stone}},
       {0, 0, 0},
       {diagonal, diagonal, diagonal},
       10,
       std::nullopt},
      {"a ray straight down hits the top face",
       {{{0, 0, 0}, K::Stone}},
       {0, 5, 0},
       {0, -1, 0},
       10,
       glm::vec3(0, 0.5f, 0)},
      {"a ray along a space diagonal hits the corner region",
       {{{3, 3, 3}, K::Stone}},
       {0, 0, 0},
       {diagonal, diagonal, diagonal},
       10,
       glm::vec3(2.5f)},
      {"a ray grazing a face plane still enters the block",
       {{{0, 0, 0}, K::Stone}},
       {0.5f, 0, -3},
       forward,
       10,
       glm::vec3(0.5f, 0, -0.5f)},
      {"an empty world gives nothing", {}, {0, 0, -3}, forward, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new map for each case keeps blocks of earlier rows from being hit.
    world::Map map;
    map.SetBlockSet(blocks_.Set());
    for (const auto& [cell, kind] : c.cells) map.SetBlock(&blocks_.Of(kind), cell);
    const std::optional<glm::vec3> hit = MapRayIntersection::Intersection(map, {c.origin, c.direction}, c.distance);
    // Must be an ASSERT: the lines below read both optionals, which is valid only when the two
    // agree on having a value.
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(hit->x, c.hit->x, 1e-4f) << c.name;
    EXPECT_NEAR(hit->y, c.hit->y, 1e-4f) << c.name;
    EXPECT_NEAR(hit->z, c.hit->z, 1e-4f) << c.name;
  }
}

TEST(BlockRayIntersectionTest, SlabTestGivesEntryExitOrNoHit) {
  struct Case {
    std::string name;
    glm::vec3 origin, direction;
    // Counts lengths of the direction vector, which equals distance only for a direction of length
    // one.
    float t;
  };
  const float none = MapRayIntersection::kNoHit;
  // The cube centred at the origin.
  const std::vector<Case> cases = {
      {"entering from in front", {0, 0, -3}, {0, 0, 1}, 2.5f},
      {"from inside: the exit", {0, 0, 0.25f}, {0, 0, 1}, 0.25f},
      {"on the entry face: the exit", {0, 0, -0.5f}, {0, 0, 1}, 1.0f},
      {"behind the origin", {0, 0, 3}, {0, 0, 1}, none},
      {"parallel and outside a slab", {0, 0.75f, -3}, {0, 0, 1}, none},
      {"passing beside", {0, 0, -3}, {0.6f, 0, 0.8f}, none},
      {"slanted through the front face, t in lengths of the direction", {0, 0, -2}, {0.2f, 0, 1}, 1.5f},
  };
  // The slanted ray reaches the face at z = -0.5 after t = 1.5, where x = 0.3 is still within the
  // half width of 0.5. The ray passing beside leaves the x slab at t = 0.5 / 0.6 = 0.83 but enters
  // the z slab at 2.5 / 0.8 = 3.125, so the two spans do not overlap. A start on the entry face
  // yields the far face, one unit on.
  for (const Case& c : cases)
    EXPECT_NEAR(MapRayIntersection::BlockRayIntersection({0, 0, 0}, {c.origin, c.direction}), c.t, 1e-4f) << c.name;
}

TEST(CellAtTest, RoundsToTheNearestCellWithHalvesToEven) {
  struct Case {
    glm::vec3 point;
    Vector3i cell;
  };
  // 0.5 goes to 0, while 1.5 and 2.5 both go to 2. Rounding halves away from zero would give 1 and
  // 3 for the first and last, and -1 instead of 0 for -0.5.
  const std::vector<Case> cases = {
      {{0.4f, -0.4f, 0.6f}, {0, 0, 1}}, {{0.5f, 1.5f, 2.5f}, {0, 2, 2}}, {{-0.5f, -1.5f, -2.6f}, {0, -2, -3}}};
  for (const Case& c : cases) EXPECT_EQ(MapRayIntersection::CellAt(c.point), c.cell);
}

}  // namespace
}  // namespace player_test
