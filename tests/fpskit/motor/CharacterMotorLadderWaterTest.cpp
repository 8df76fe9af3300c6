#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "MotorWorld.h"
#include "engine/core/Rotation.h"

namespace motor_test {
namespace {

class CharacterMotorLadderWaterTest : public MotorWorld {};

// On a ladder the head's pitch sets the climb: |input| × pitch × 2 units per second, up when
// looking up; no gravity. The agent renews the ladder on every touch and writes the pitch.
TEST_F(CharacterMotorLadderWaterTest, OnALadderThePitchOfTheHeadClimbs) {
  const struct {
    float pitchUp;  // degrees
    glm::vec3 input;
    float climbSpeed;
  } cases[] = {{5, {0, 0, 1}, 10}, {-5, {0, 0, 1}, -10}, {10, {0, 0, 0.5f}, 10}, {5, {0, 0, 0}, 0}};
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Character c = AddCharacter({0, 5, 0});
    c.motor.ladder.GetOnLadder();
    c.probe.onStep = [&] {
      c.motor.ladder.GetOnLadder();
      c.motor.ladder.camRot = -k.pitchUp;
    };
    c.motor.ladder.camRot = -k.pitchUp;
    c.motor.inputMoveDirection = k.input;
    const glm::vec3 start = c.transform().Position();
    RunSteps(10);
    const glm::vec3 moved = c.transform().Position() - start;
    EXPECT_NEAR(moved.y, k.climbSpeed * 0.2f, 0.02f) << "pitch " << k.pitchUp << " input " << k.input.z;
    EXPECT_NEAR(moved.z, k.input.z * 0.2f, 0.01f) << "pitch " << k.pitchUp << " input " << k.input.z;
    EXPECT_EQ(c.motor.movement.velocity, glm::vec3(0)) << "the ladder keeps no velocity";
  }
}

// Without renewed touches the character lets go 0.2 s after the last one and falls again.
TEST_F(CharacterMotorLadderWaterTest, TheLadderLetsGoAfterItsTimeBuffer) {
  Floor();
  Character c = AddCharacter({0, 5, 0});
  c.motor.grounded = false;
  c.motor.ladder.GetOnLadder();
  RunSeconds(0.1f);
  EXPECT_TRUE(c.motor.ladder.IsOnLadder());
  EXPECT_NEAR(c.Feet().y, 5, 1e-3f) << "hanging on";
  RunSeconds(0.2f);
  EXPECT_FALSE(c.motor.ladder.IsOnLadder());
  const float y = c.Feet().y;
  RunSeconds(0.3f);
  EXPECT_LT(c.Feet().y, y - 0.2f);
}

// In water the character swims where its head looks, without gravity: the local input turned by
// the head, times the input's length and the swimming speed (so half a push swims a quarter as fast).
TEST_F(CharacterMotorLadderWaterTest, SwimmingGoesWhereTheHeadLooks) {
  const struct {
    float pitchDown, yaw;
    float input;
  } cases[] = {{30, 0, 1}, {-20, 90, 1}, {0, 0, 0.5f}, {0, 0, 0}};
  for (const auto& k : cases) {
    RestartEngine();
    Character c = AddCharacter({0, 5, 0});
    c.transform().SetEulerAngles({0, k.yaw, 0});
    engine::GameObject& head = engine::GameObject::Create("Head");
    head.transform().SetParent(&c.transform(), false);
    head.transform().SetLocalPosition({0, 0.5f, 0});
    head.transform().SetLocalEulerAngles({k.pitchDown, 0, 0});
    c.motor.waterControls.camTrans = &head.transform();
    c.motor.waterControls.GetInWater();
    c.motor.actualInputMoveDirection = {0, 0, k.input};
    c.motor.inputMoveDirection = c.transform().TransformDirection({0, 0, k.input});
    const glm::vec3 start = c.transform().Position();
    RunSteps(30);
    const glm::vec3 moved = c.transform().Position() - start;
    const float expected = 30 * k.input * k.input * 2 * engine::Time::SmoothDelta();
    EXPECT_NEAR(glm::length(moved), expected, 0.02f) << "pitch " << k.pitchDown << " yaw " << k.yaw;
    if (k.input > 0) {
      EXPECT_GT(glm::dot(glm::normalize(moved), head.transform().Forward()), 0.999f)
          << "pitch " << k.pitchDown << " yaw " << k.yaw;
    }
  }
}

}  // namespace
}  // namespace motor_test
