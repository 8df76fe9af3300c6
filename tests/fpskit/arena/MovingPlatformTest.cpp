/*
 * Checks a platform that follows a path of offsets from its starting position. PositionAt is
 * tested as a plain function of distance travelled, including paths with no length; a further test
 * lets the engine's physics steps drive the platform and compares its pose with the simulated
 * time.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "fpskit/arena/MovingPlatform.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::MovingPlatform;

class MovingPlatformTest : public testing_support::EngineFixture {
 protected:
  MovingPlatform& AddPlatform(std::vector<glm::vec3> path, float speed, float turnSpeed) {
    engine::GameObject& object = engine::GameObject::Create("Platform");
    object.transform().SetLocalPosition(kStart);
    auto& platform = object.AddComponent<MovingPlatform>();
    platform.path = std::move(path);
    platform.speed = speed;
    platform.turnSpeed = turnSpeed;
    return platform;
  }
  // Away from the origin, so a path wrongly read as world positions would fail.
  static constexpr glm::vec3 kStart{1, 2, 3};
};

// Along a path of legs 4 and 3 long (7 in all), out and back again, from where the object started.
TEST_F(MovingPlatformTest, PathRunsOutAndBackFromTheStart) {
  // Both points are offsets from the start, not from each other, so the second leg runs from (4,
  // 0, 0) to (4, 0, 3).
  const MovingPlatform& platform = AddPlatform({{4, 0, 0}, {4, 0, 3}}, 1, 0);
  // A round trip is 14 long. Distance 9 is 14 - 9 = 5 along the path, 1 into the second leg; 16 is
  // 2 into the next trip.
  const struct {
    float distance;
    glm::vec3 offset;
  } cases[] = {{0, {0, 0, 0}}, {2, {2, 0, 0}},  {5, {4, 0, 1}},  {7, {4, 0, 3}},
               {9, {4, 0, 1}}, {12, {2, 0, 0}}, {14, {0, 0, 0}}, {16, {2, 0, 0}}};
  for (const auto& c : cases) {
    const glm::vec3 p = platform.PositionAt(c.distance);
    EXPECT_NEAR(glm::distance(p, kStart + c.offset), 0.0f, 1e-5f) << "after " << c.distance;
  }
}

// The first two paths have no length, so the platform must stay at its start.
TEST_F(MovingPlatformTest, EmptyOrRepeatedPointsNeitherStallNorJump) {
  EXPECT_EQ(AddPlatform({}, 1, 0).PositionAt(5), kStart);
  EXPECT_EQ(AddPlatform({{0, 0, 0}, {0, 0, 0}}, 1, 0).PositionAt(5), kStart);
  // The repeated end point adds no length: the path is 2 long, and distance 3 is 1 back from the
  // end, at x = 1 again.
  const MovingPlatform& repeated = AddPlatform({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}, 1, 0);
  EXPECT_NEAR(glm::distance(repeated.PositionAt(1), kStart + glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(repeated.PositionAt(3), kStart + glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// It moves and turns per physics step, so a second of frames carries it as far as the steps taken.
TEST_F(MovingPlatformTest, PhysicsStepsMoveAndTurnIt) {
  // The end is 10 away and a second covers about 2, so no turn-round affects the sum.
  MovingPlatform& platform = AddPlatform({{0, 0, 10}}, 2, 30);
  Step(60);
  // Uses the physics steps actually taken, since these need not match the 60 frames.
  const float seconds = static_cast<float>(engine::Time::PhysicsStepCount()) * engine::Time::FixedDelta();
  // Without this, a run with no physics steps would pass with the platform at rest.
  ASSERT_GT(seconds, 0.9f);
  const glm::vec3 expected = kStart + glm::vec3(0, 0, 2 * seconds);
  EXPECT_NEAR(glm::distance(platform.transform().Position(), expected), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::SignedAngle(platform.transform().EulerAngles().y), 30 * seconds, 1e-3f);
  EXPECT_NEAR(platform.transform().EulerAngles().x, 0.0f, 1e-3f);  // about y alone
}

}  // namespace
