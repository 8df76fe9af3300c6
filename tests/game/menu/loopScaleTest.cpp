/*
 * Checks one frame of a pulsing scale against values worked out by hand. Each case gets its own
 * object, whose fields are set before the first frame, so that exactly one step is measured. The
 * cases cover both a target out of reach and one within a single step.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/Transform.h"
#include "game/GameFixture.h"
#include "game/menu/loopScale.h"

namespace {
using game::loopScale;

using LoopScaleTest = game_test::GameFixture;

// One 1/60 s frame: the phase grows by speed / 60, and the scale moves towards
// (scale + sin(phase)) × transisitionState by at most 10 / 60.
TEST_F(LoopScaleTest, EachFrameTheScaleStepsTowardsThePulsingTargetByABoundedAmount) {
  constexpr float kDt = 1.0f / 60.0f, kStep = loopScale::kMaxStepPerSecond * kDt;
  // A speed of about 94.25, so that speed / 60 is a quarter turn and the sine adds its full 1 to
  // the base scale.
  constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f / kDt;  // sin = 1 after one frame
  struct Case {
    const char* what;
    float speed;
    glm::vec3 base, start;
    float state;
    glm::vec3 expected;
  };
  // The limit applies to the length of the whole move, not to each axis: along the diagonal, 10 /
  // 60 ≈ 0.167 becomes about 0.118 on x and y. In the third case the target is 1 + 1 = 2 and only
  // 0.05 away, so it is reached without overshooting.
  const Case cases[] = {
      {"far below the target: a full step", 0.0f, {3, 1, 1}, {1, 1, 1}, 1.0f, {1 + kStep, 1, 1}},
      {"a step along the diagonal",
       0.0f,
       {2, 2, 1},
       {1, 1, 1},
       1.0f,
       {1 + kStep / std::numbers::sqrt2_v<float>, 1 + kStep / std::numbers::sqrt2_v<float>, 1}},
      {"near the swung target: reaches it", kQuarterTurn, {1, 1, 1}, {2.05f, 2, 2}, 1.0f, {2, 2, 2}},
      {"the state scales the target", 0.0f, {1, 1, 1}, {0.5f, 0.5f, 0.55f}, 0.5f, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& object = engine::GameObject::Create("Marker");
    object.transform().SetLocalScale(c.start);
    auto& pulse = object.AddComponent<loopScale>();
    pulse.speed = c.speed;
    pulse.scale = c.base;
    pulse.transisitionState = c.state;
    Step();
    EXPECT_FLOAT_EQ(pulse.count, c.speed * kDt);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(object.transform().LocalScale()[i], c.expected[i], 1e-5f);
    // The marker is removed before the next case adds another of the same name.
    engine::Destroy(object);
    Step();
  }
}

}  // namespace
