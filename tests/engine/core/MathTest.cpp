/*
 * Checks the engine's numeric helpers: stepping, easing, spring smoothing, keyed curves and
 * rotations. Most tests run a table of inputs against values worked out beforehand, with extra
 * checks for limits such as zero distance, zero time and degenerate directions. The smoothing
 * functions keep their state in a velocity the caller passes by reference, so tests that take
 * several steps feed the same variable back in. Rotations are compared through SameRotation, since
 * two quaternions can describe one rotation.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "engine/core/Rotation.h"

namespace {

TEST(MoveTowardsTest, StepsByAtMostTheLimitAndNeverPastTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, -10.0f, 3.0f, -3.0f}, {9.0f, 10.0f, 3.0f, 10.0f},
      {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -2.0f, -2.0f},  // a negative step moves away
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(MoveTowardsTest, VectorsStepAlongTheStraightLine) {
  // The offset is (0, 3, 4) with length 5, so a step of 2.5 covers half of it on both axes.
  const glm::vec3 step = engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f, 4.0f, 5.0f), 2.5f);
  EXPECT_FLOAT_EQ(step.x, 1.0f);
  EXPECT_FLOAT_EQ(step.y, 2.5f);  // 1 + 3/5 * 2.5
  EXPECT_FLOAT_EQ(step.z, 3.0f);  // 1 + 4/5 * 2.5
  // The target is 1 away and the step is 5: the result must be the target exactly, hence the
  // comparison without tolerance.
  EXPECT_EQ(engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f, 2.0f, 1.0f), 5.0f), glm::vec3(1.0f, 2.0f, 1.0f));
  const glm::vec3 same = engine::MoveTowards(glm::vec3(2.0f), glm::vec3(2.0f), 0.0f);
  EXPECT_EQ(same, glm::vec3(2.0f)) << "no step, and no division by a zero distance";
}

TEST(SmoothStepTest, EasesBetweenTheEndsAndClampsItsParameter) {
  struct Case {
    float from, to, t, expected;
  };
  // The curve is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, giving 1.5625 between
  // 0 and 10, and 4 - 2 * 0.15625 = 3.6875 from 4 down to 2. Parameters of -1 and 3 end up at the
  // nearer end.
  const Case cases[] = {
      {0, 10, 0, 0}, {0, 10, 1, 10}, {0, 10, 0.5f, 5},       {0, 10, 0.25f, 1.5625f},
      {2, 4, -1, 2}, {2, 4, 3, 4},   {4, 2, 0.25f, 3.6875f},  // from above
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(engine::SmoothStep(c.from, c.to, c.t), c.expected) << c.from << " -> " << c.to << " at " << c.t;
}

TEST(SmoothDampTest, OneStepFollowsTheCriticallyDampedSpring) {
  struct Case {
    float current, target, velocity, smoothTime, deltaTime, maxSpeed, expected, expectedVelocity;
  };
  // An infinite top speed means no limit.
  const float none = std::numeric_limits<float>::infinity();
  // In the first row the spring's rate is 2 / 1 = 2, so 0.02 s gives 0.04 and a decay factor of
  // about 0.960815: 10 - 10.4 * 0.960815 = 0.0075. With no smooth time, the jump of 10 in 0.1 s
  // reports a velocity of 100; a top speed of 20 allows only 20 * 0.1 = 2.
  const Case cases[] = {
      {0, 10, 0, 1, 0.02f, none, 0.0075236f, 0.768652f},
      {0, 10, 0, 0.3f, 0.1f, none, 1.451368f, 22.79635f},
      {5, 0, -2, 0.5f, 0.05f, none, 4.831788f, -4.586104f},
      {0, 10, 0, 0, 0.1f, none, 10, 100},     // no smooth time: straight to the target
      {0, 10, 0, 0, 0.1f, 20, 2, 20},         // ... at most at the top speed
      {3, 10, 7, 1, 0, none, 3, 7},           // no time passes
      {9.99f, 10, 50, 1, 0.1f, none, 10, 0},  // would overshoot: stops on the target
  };
  for (const Case& c : cases) {
    // SmoothDamp updates the velocity in place, so it needs a copy of the constant case's value.
    float velocity = c.velocity;
    EXPECT_NEAR(engine::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed), c.expected,
                1e-4f)
        << c.current << " -> " << c.target << " in " << c.smoothTime;
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-3f) << c.current << " -> " << c.target << " in " << c.smoothTime;
  }
}

TEST(SmoothDampTest, SettlesOnTheTargetWithoutOvershootAndHoldsTheTopSpeed) {
  float value = 0, velocity = 0, fastest = 0;
  // 100 steps of 0.02 s make 2 s, ten times the smooth time, which is ample for settling.
  for (int i = 0; i < 100; ++i) {
    value = engine::SmoothDamp(value, 10, velocity, 0.2f, 0.02f);
    EXPECT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 1e-4f);

  value = velocity = 0;
  // 300 steps of 0.02 s make 6 s. At a top speed of 5 that allows at most 30; the spring's gradual
  // start costs the rest.
  for (int i = 0; i < 300; ++i) {
    value = engine::SmoothDamp(value, 100, velocity, 1, 0.02f, 5);
    fastest = std::max(fastest, velocity);
  }
  EXPECT_LE(fastest, 5.0f);
  EXPECT_GT(fastest, 4.9f);
  EXPECT_NEAR(value, 28.45f, 0.05f);  // 6 s at nearly the top speed

  glm::vec3 velocity3(0);
  // The x and z offsets mirror each other and must match the scalar result for 0 to 10, while y
  // has no distance to cover and stays at zero.
  const glm::vec3 moved = engine::SmoothDamp(glm::vec3(0), glm::vec3(10, 0, -10), velocity3, 1, 0.02f);
  EXPECT_NEAR(moved.x, 0.0075236f, 1e-5f);
  EXPECT_FLOAT_EQ(moved.y, 0);
  EXPECT_NEAR(moved.z, -0.0075236f, 1e-5f);
}

TEST(SmoothDampAngleTest, TakesTheShorterWayRoundAndSettlesOnTheTargetAngle) {
  struct Case {
    float current, target, direction;  // the sign of the first step
  };
  // From 170 to -170 the short way is 20 degrees upward through 180, so the first step must be
  // positive even though the target number is smaller.
  const Case cases[] = {{170, -170, 1}, {-170, 170, -1}, {350, 10, 1}, {10, 350, -1}, {-179, 179, -1}, {0, 90, 1}};
  for (const Case& c : cases) {
    float angle = c.current, velocity = 0;
    angle = engine::SmoothDampAngle(angle, c.target, velocity, 0.2f, 0.02f);
    // The product is positive only if the first step went the expected way; no movement at all
    // fails too.
    EXPECT_GT((angle - c.current) * c.direction, 0) << c.current << " -> " << c.target;
    for (int i = 0; i < 200; ++i) angle = engine::SmoothDampAngle(angle, c.target, velocity, 0.2f, 0.02f);
    // The angle need not be wrapped: it may settle at 190 for a target of -170. The difference of
    // 360 then counts as zero.
    EXPECT_NEAR(engine::SignedAngle(angle - c.target), 0, 1e-3f) << c.current << " -> " << c.target;
    EXPECT_LE(std::abs(angle - c.current), 180.0f) << "went the long way: " << c.current << " -> " << c.target;
  }
}

TEST(KeyedCurveTest, PassesThroughItsKeysWithFlatTangentsAndIsFlatOutsideThem) {
  // Sorted by time, the keys hold 1 from -90 to 0 and then fall to 0 at 90.
  const engine::KeyedCurve slope({{90, 0}, {-90, 1}, {0, 1}});  // keys in any order
  const engine::KeyedCurve single({{2, 7}});
  const engine::KeyedCurve empty;
  struct Case {
    const engine::KeyedCurve* curve;
    float time, expected;
  };
  // At 22.5 the curve is a quarter of the way from 1 to 0: 1 - 0.15625 = 0.84375. Times beyond the
  // keys take the nearest key's value, and a curve without keys gives 0.
  const Case cases[] = {
      {&slope, -200, 1},  {&slope, -90, 1},          {&slope, -45, 1}, {&slope, 0, 1},
      {&slope, 45, 0.5f}, {&slope, 22.5f, 0.84375f}, {&slope, 90, 0},  {&slope, 500, 0},
      {&single, -5, 7},   {&single, 2, 7},           {&single, 9, 7},  {&empty, 1, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.expected) << "at " << c.time;

  // Flat tangents: the slope vanishes on each side of a key.
  const float h = 1e-2f;
  // A straight line between the keys would show a slope of 1/90, about 0.011 here, well over the
  // tolerance.
  EXPECT_NEAR((slope.Evaluate(90) - slope.Evaluate(90 - h)) / h, 0, 1e-3f);
  EXPECT_NEAR((slope.Evaluate(h) - slope.Evaluate(0)) / h, 0, 1e-3f);
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the threshold allows a difference of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

TEST(LookRotationTest, TurnsForwardOntoTheGivenDirectionWithUpInItsPlane) {
  struct Case {
    glm::vec3 forward, up;
    glm::vec3 euler;  // the same rotation as Euler angles
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},    {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, -90, 0}},
      {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}}, {{0, -1, 0}, {0, 0, 1}, {90, 0, 0}},  // looking down: positive pitch
      {{0, 1, 0}, {0, 0, -1}, {-90, 0, 0}}, {{0, 0, 5}, {0, 3, 3}, {0, 0, 0}},    // neither normalised
      {{0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},                                        // positive roll turns up toward -x
  };
  for (const Case& c : cases)
    EXPECT_TRUE(SameRotation(engine::LookRotation(c.forward, c.up), engine::EulerToQuat(c.euler)))
        << c.forward.x << ' ' << c.forward.y << ' ' << c.forward.z;
}

TEST(LookRotationTest, ADegenerateUpStillTurnsForwardOntoTheDirection) {
  const glm::vec3 forwards[] = {{0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {1, 2, 3}};
  for (const glm::vec3& f : forwards) {
    // An up along, against or of zero length leaves the roll undefined, so only the forward
    // direction is checked.
    for (const glm::vec3& up : {f, -2.0f * f, glm::vec3(0)}) {
      const glm::vec3 turned = engine::LookRotation(f, up) * engine::kForward;
      EXPECT_NEAR(glm::length(turned - glm::normalize(f)), 0, 1e-5f) << f.x << ' ' << f.y << ' ' << f.z;
    }
  }
  // A zero direction gives the identity rotation; glm's constructor takes w first.
  EXPECT_TRUE(SameRotation(engine::LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0)));
}

TEST(SlerpTest, InterpolatesTheShorterWayAndClampsItsParameter) {
  const glm::quat a = engine::EulerToQuat({0, 10, 0});
  const glm::quat b = engine::EulerToQuat({0, 350, 0});
  // 350 degrees is the same as -10, so the short way from 10 passes through 0 at its midpoint. The
  // long way would give 180.
  EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 0.5f), glm::quat(1, 0, 0, 0)));
  // Of b and -b, one has a negative dot product with a, so the pair covers the case where a sign
  // has to be flipped.
  EXPECT_TRUE(SameRotation(engine::Slerp(a, -b, 0.5f), glm::quat(1, 0, 0, 0))) << "either sign of a rotation";
  EXPECT_TRUE(SameRotation(engine::Slerp(a, b, 2), b));
  EXPECT_TRUE(SameRotation(engine::Slerp(a, b, -1), a));
  const glm::quat quarter = engine::Slerp(glm::quat(1, 0, 0, 0), engine::EulerToQuat({0, 90, 0}), 0.5f);
  EXPECT_TRUE(SameRotation(quarter, engine::EulerToQuat({0, 45, 0})));
}

}  // namespace
