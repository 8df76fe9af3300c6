/*
 * Checks how a character's body, an upright shape with a sphere at its foot and one at its head,
 * is pushed out of blocks. Most tests place blocks in the map, create a body with its feet at a
 * given point, call Move and compare the position, the achieved displacement and the ground state.
 * Others ask the contact functions directly, to pin down which contact wins and when touching
 * counts. Blocks are unit cubes centred on whole coordinates, so the top of block (0, 0, 0) is at
 * y = 0.5.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "engine/core/Log.h"
#include "player/BlockCharacterCollision.h"
#include "player/MapCharacterCollision.h"

namespace player_test {
namespace {
using player::BlockCharacterCollision;
using player::CharacterCollider;
using player::Contact;
using player::MapCharacterCollision;
using world::Vector3i;

constexpr float kTolerance = 1e-5f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

using CharacterColliderTest = PlayerWorld;

// Each case gives the feet before the move, the requested step and the feet after all pushes. For
// the ceiling, the head would reach 0.6 + 0.2 + 1.8 = 2.6 while the block's underside is at 2.5,
// so the body is pushed down by 0.1 and ends at 0.7.
TEST_F(CharacterColliderTest, MoveResolvesOverlapsAndReportsGround) {
  struct Case {
    std::string name;
    std::vector<Vector3i> cells;
    glm::vec3 feet, delta;
    glm::vec3 expectedFeet;
    bool grounded;
    glm::vec3 groundNormal;
    float height = 1.8f, radius = 0.4f;
    TestBlocks::Kind block = TestBlocks::Kind::Stone;
  };
  const glm::vec3 up(0, 1, 0), none(0);
  // The edge case: the lower sphere's centre ends 0.2 beyond the block's side and 0.3 above its top.
  const float edge = std::sqrt(0.13f);
  const glm::vec3 edgeNormal(0.2f / edge, 0.3f / edge, 0);
  // Overlap alone does not ground: the sideways case is lifted from 0.45 to 0.5 by the floor yet
  // stays ungrounded, while the resting case with its small downward step is grounded. Keep a
  // downward part in the step wherever ground is expected.
  const std::vector<Case> cases = {
      {"resting on a floor: gravity's step is pushed back",
       {{0, 0, 0}},
       {0, 0.5f, 0},
       {0, -0.008f, 0},
       {0, 0.5f, 0},
       true,
       up},
      {"rising into a ceiling is cut by the overlap",
       {{0, 3, 0}},
       {0, 0.6f, 0},
       {0, 0.2f, 0},
       {0, 0.7f, 0},
       false,
       none},
      {"a wall pushes back sideways and never grounds",
       {{1, 1, 0}, {1, 2, 0}},
       {0, 1, 0},
       {0.2f, -0.01f, 0},
       {0.1f, 0.99f, 0},
       false,
       none},
      {"a block edge under the lower sphere pushes up and out, and grounds",
       {{0, 0, 0}},
       {0.7f, 0.5f, 0},
       {0, -0.1f, 0},
       glm::vec3(0.7f, 0.4f, 0) + edgeNormal * (0.4f - edge),
       true,
       edgeNormal},
      {"a sideways move pushed up by a floor is not grounded",
       {{0, 0, 0}, {1, 0, 0}},
       {0, 0.45f, 0},
       {0.1f, 0, 0},
       {0.1f, 0.5f, 0},
       false,
       none},
      {"exactly touching a floor is no push and no ground",
       {{0, 0, 0}},
       {0, 0.75f, 0},
       {0, -0.25f, 0},
       {0, 0.5f, 0},
       false,
       none,
       2.0f,
       0.5f},
      {"a sphere centre inside a cube gets no push from it",
       {{0, 1, 0}},
       {0, 0.2f, 0},
       {0.1f, 0, 0},
       {0.1f, 0.2f, 0},
       false,
       none},
      {"a cactus collides as a full cube",
       {{0, 0, 0}},
       {0, 0.5f, 0},
       {0, -0.008f, 0},
       {0, 0.5f, 0},
       true,
       up,
       1.8f,
       0.4f,
       TestBlocks::Kind::Cactus},
      {"plants do not collide",
       {{0, 0, 0}, {0, 1, 0}},
       {0, 1, 0},
       {0, -0.5f, 0.2f},
       {0, 0.5f, 0.2f},
       false,
       none,
       1.8f,
       0.4f,
       TestBlocks::Kind::Plant},
      {"water does not collide",
       {{0, 0, 0}, {0, 1, 0}},
       {0, 1, 0},
       {0, -0.5f, 0.2f},
       {0, 0.5f, 0.2f},
       false,
       none,
       1.8f,
       0.4f,
       TestBlocks::Kind::Water},
      {"below the world floor every cell holds the body up",
       {},
       {0, -0.45f, 0},
       {0, -0.1f, 0},
       {0, -0.5f, 0},
       true,
       up},
      {"nothing around: the move is made in full", {}, {0, 5, 0}, {0.1f, -0.3f, 0.2f}, {0.1f, 4.7f, 0.2f}, false, none},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so that no block or body of the last one takes part.
    Restart();
    for (const Vector3i& cell : c.cells) Map().SetBlock(&blocks_.Of(c.block), cell);
    CharacterCollider& body = Body(c.feet, c.height, c.radius);
    body.Move(c.delta);
    ExpectNear(body.GetPosition(), c.expectedFeet, c.name);
    // The displacement is what was left after the pushes, not what was asked for: the ceiling case
    // asks for 0.2 and gets 0.1.
    ExpectNear(body.GetDeltaPosition(), c.expectedFeet - c.feet, c.name + ": achieved displacement");
    EXPECT_EQ(body.IsGrounded(), c.grounded) << c.name;
    // Without ground the normal is the zero vector, so a normal left from elsewhere would show up
    // here.
    ExpectNear(body.GetGroundNormal(), c.groundNormal, c.name + ": ground normal");
  }
}

TEST_F(CharacterColliderTest, AWallPushedFirstDoesNotKeepTheFloorFromGrounding) {
  // Falling into the corner of a floor and a wall: the wall is deeper and pushed first.
  Fill(blocks_.stone, {{0, 0, 0}, {1, 1, 0}});
  CharacterCollider& body = Body({0.0f, 0.55f, 0});
  // The step leads to (0.25, 0.45), which is 0.15 deep in the wall and 0.05 deep in the floor. The
  // wall push sets x to 0.1, then the floor push sets y to 0.5.
  body.Move({0.25f, -0.1f, 0});
  ExpectNear(body.GetPosition(), {0.1f, 0.5f, 0}, "out of the wall and on the floor");
  EXPECT_TRUE(body.IsGrounded());
  ExpectNear(body.GetGroundNormal(), {0, 1, 0}, "floor normal");
  // The point is taken before the floor's push: the sphere's bottom was then still at 0.45, below
  // the floor's top at 0.5.
  ExpectNear(body.GetGroundPoint(), {0.1f, 0.45f, 0}, "the lower sphere's deepest point in the floor");
}

TEST_F(CharacterColliderTest, EqualDepthGoesToTheFirstCellInXThenYThenZOrder) {
  struct Case {
    std::string name;
    std::vector<Vector3i> cells;
    glm::vec3 feet;
    float radius;
    glm::vec3 delta;  // of the winner's contact
  };
  // Each listed block overlaps the lower sphere equally deep.
  const std::vector<Case> cases = {
      {"lower x first: (0, 1, 1) before (1, 1, 0)",
       {{1, 1, 0}, {0, 1, 1}},
       {0.25f, 0.75f, 0.25f},
       0.5f,
       {0, 0, -0.25f}},
      {"then lower y: (0, 0, 0) before (0, 1, 1)", {{0, 1, 1}, {0, 0, 0}}, {0, 0.25f, 0.25f}, 0.5f, {0, 0.25f, 0}},
      {"then lower z: (0, 1, -1) before (0, 1, 1)", {{0, 1, 1}, {0, 1, -1}}, {0, 0.5f, 0}, 0.625f, {0, 0, 0.125f}},
  };
  for (const Case& c : cases) {
    Restart();
    for (const Vector3i& cell : c.cells) Map().SetBlock(&blocks_.stone, cell);
    CharacterCollider& body = Body(c.feet, 2.0f, c.radius);
    // Only looks for the contact; the body is not moved by it.
    const std::optional<Contact> contact = MapCharacterCollision::GetClosestContact(Map(), body);
    ASSERT_TRUE(contact) << c.name;
    ExpectNear(contact->Delta(), c.delta, c.name);
  }
}

TEST_F(CharacterColliderTest, AtMostThreePushesPerMoveTheRestFollowsInTheNextMove) {
  // Wedged between three blocks, each push uncovering the next overlap: four pushes are needed.
  Fill(blocks_.stone, {{0, 2, 1}, {-1, 2, -1}, {1, 1, 0}});
  CharacterCollider& body = Body({0.3f, 1.3f, 0.15f});
  // A move of zero still resolves overlaps, which lets the pushes be counted without any travel.
  body.Move({0, 0, 0});
  EXPECT_TRUE(MapCharacterCollision::GetClosestContact(Map(), body)) << "one overlap is left after three pushes";
  body.Move({0, 0, 0});
  EXPECT_FALSE(MapCharacterCollision::GetClosestContact(Map(), body)) << "the next move resolves it";
}

// Touching counts as contact here with depth 0, whereas Move ignores it, so the two must not share
// one comparison.
TEST_F(CharacterColliderTest, BlockContactCountsTouchingForThePlacementCheck) {
  struct Case {
    std::string name;
    glm::vec3 blockPos;
    bool contact;
    float depth;
  };
  // Body of height 2 and radius 0.5 standing on block (0, 0, 0): spheres at y = 1 and 2, head at 2.5.
  const std::vector<Case> cases = {
      {"the block under the feet, touching", {0, 0, 0}, true, 0},
      {"the cell the feet are in: a centre inside gives no depth", {0, 1, 0}, true, 0},
      {"beside the lower sphere, touching", {1, 1, 0}, true, 0},
      {"beside the upper sphere, touching", {0, 2, -1}, true, 0},
      {"above the head, touching", {0, 3, 0}, true, 0},
      {"reaching into the head", {0, 2.75f, 0}, true, 0.25f},
      {"diagonally beside, apart", {1, 1, 1}, false, 0},
      {"two cells under the feet", {0, -1, 0}, false, 0},
  };
  const glm::vec3 feet(0, 0.5f, 0);
  CharacterCollider& body = Body(feet, 2.0f, 0.5f);
  for (const Case& c : cases) {
    const std::optional<Contact> contact = BlockCharacterCollision::GetContactBlockCharacter(c.blockPos, feet, body);
    ASSERT_EQ(contact.has_value(), c.contact) << c.name;
    if (contact) {
      EXPECT_NEAR(std::sqrt(contact->SqrDistance()), c.depth, kTolerance) << c.name;
    }
  }
}

TEST_F(CharacterColliderTest, MovesToNonFiniteOrFarPositionsAreRefusedAndLoggedOnce) {
  FillBox(blocks_.stone, {-2, 0, -2}, {2, 0, 2});
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const glm::vec3 start(0, 0.5f, 0);
  CharacterCollider& body = Body(start);
  engine::LogCapture log;
  // The last two steps are finite but far out, so a check for NaN and infinity alone would not
  // refuse them.
  for (const glm::vec3 delta : {glm::vec3(kNan, 0, 0), glm::vec3(0, kInf, 0), glm::vec3(0, 0, -kInf),
                                glm::vec3(3e7f, 0, 0), glm::vec3(0, -1e38f, 0)}) {
    body.Move(delta);
    const std::string what = std::to_string(delta.x) + "," + std::to_string(delta.y) + "," + std::to_string(delta.z);
    // Compared exactly: a refused move leaves the position untouched, and the displacement is zero
    // rather than that of an earlier move.
    EXPECT_EQ(body.GetPosition(), start) << what;
    EXPECT_EQ(body.GetDeltaPosition(), glm::vec3(0.0f)) << what;
  }
  // Five refusals give one error, so a body stuck with bad input does not flood the log.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  body.Move({0.1f, -0.01f, 0});
  EXPECT_TRUE(body.IsGrounded()) << "ordinary moves go on";
  EXPECT_NEAR(body.GetPosition().x, 0.1f, kTolerance);
}

TEST(BlockCharacterCollisionTest, ClosestPointClampsEachAxisIntoTheCube) {
  // The cube spans x from 1.5 to 2.5 and the other axes from -0.5 to 0.5, so x = 0 becomes 1.5, y
  // = 0.2 stays and z = 9 becomes 0.5.
  const Contact outside = BlockCharacterCollision::GetClosestPoint({2, 0, 0}, {0, 0.2f, 9});
  ExpectNear(outside.a, {1.5f, 0.2f, 0.5f}, "clamped");
  ExpectNear(outside.b, {0, 0.2f, 9}, "the point itself");
  const Contact inside = BlockCharacterCollision::GetClosestPoint({2, 0, 0}, {2.1f, -0.3f, 0.4f});
  ExpectNear(inside.a, inside.b, "a point inside is its own nearest point");
}

}  // namespace
}  // namespace player_test
