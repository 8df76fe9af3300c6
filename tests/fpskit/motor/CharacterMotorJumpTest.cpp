#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "MotorWorld.h"

namespace motor_test {
namespace {

class CharacterMotorJumpTest : public MotorWorld {
 protected:
  // Physics steps until the character, dropped from `height`, lands.
  int StepsToLand(Character& c) {
    int steps = 0;
    while (!c.motor.IsGrounded() && steps < 500) {
      RunSteps(1);
      ++steps;
    }
    return steps;
  }
};

// A press held from shortly before landing jumps on landing; one from too long before does not.
TEST_F(CharacterMotorJumpTest, AJumpPressedJustBeforeLandingFiresOnLanding) {
  Floor();
  Character probe = AddCharacter({0, 3, 0});
  probe.motor.grounded = false;
  const int landing = StepsToLand(probe);
  ASSERT_LT(landing, 500);

  const struct {
    float early;  // seconds before landing
    bool jumps;
  } cases[] = {{0.15f, true}, {0.25f, false}};
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Character c = AddCharacter({0, 3, 0});
    c.motor.grounded = false;
    const int press = landing - static_cast<int>(std::lround(k.early / engine::Time::FixedDelta()));
    int step = 0;
    c.probe.onStep = [&] {
      if (++step == press) c.motor.inputJump = true;
    };
    RunSteps(landing + 10);
    EXPECT_EQ(c.probe.Count("OnJump"), k.jumps ? 1 : 0) << k.early << " s early";
    EXPECT_EQ(c.motor.IsJumping(), k.jumps) << k.early << " s early";
  }
}

// A tap rises the base height; holding keeps gravity off along the jump for extraHeight ÷ the
// take-off speed (0.917 s), and letting go ends that at once: the apex is 1 + 4.47 × the hold.
TEST_F(CharacterMotorJumpTest, HoldingTheButtonRaisesTheJumpUntilReleased) {
  const float takeOff = std::sqrt(20.0f);
  const struct {
    float hold;
    float apex;
  } cases[] = {{0.0f, 1.0f}, {0.3f, 1 + takeOff * 0.3f}, {3.0f, 1 + 4.1f}};
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Character c = StandingCharacter();
    const float ground = c.Feet().y;
    const int holdSteps = std::max(1, static_cast<int>(std::lround(k.hold / engine::Time::FixedDelta())));
    int step = 0;
    float apex = ground;
    c.probe.onStep = [&] {
      if (++step >= holdSteps) c.motor.inputJump = false;
      apex = std::max(apex, c.Feet().y);
    };
    c.motor.inputJump = true;
    RunSeconds(3.5f);
    EXPECT_NEAR(apex - ground, k.apex, 0.15f) << "held " << k.hold << " s";
    EXPECT_EQ(c.probe.Count("OnJump"), 1) << "held " << k.hold << " s";
    EXPECT_EQ(c.probe.Count("OnLand"), 1) << "held " << k.hold << " s";
    EXPECT_TRUE(c.motor.IsGrounded());
    EXPECT_FALSE(c.motor.IsJumping());
  }
}

// A low ceiling stops the rise and ends the extra height even though the button stays down.
TEST_F(CharacterMotorJumpTest, ACeilingEndsTheJump) {
  Floor();
  Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at 3, one unit above the head
  Character c = StandingCharacter();
  bool touched = false;
  bool holdingAfterTouch = false;
  float highest = 0;
  c.probe.onStep = [&] {
    if (touched) holdingAfterTouch |= c.motor.jumping.holdingJumpButton;
    touched |= c.motor.IsTouchingCeiling();
    highest = std::max(highest, c.transform().Position().y + 1);
  };
  c.motor.inputJump = true;
  RunSeconds(0.6f);
  EXPECT_TRUE(touched);
  EXPECT_FALSE(holdingAfterTouch);
  EXPECT_LT(highest, 3.0f);
  EXPECT_LT(c.motor.movement.velocity.y, 0.0f) << "falling again while the button is held";
  RunSeconds(1.0f);
  EXPECT_TRUE(c.motor.IsGrounded());
}

TEST_F(CharacterMotorJumpTest, FallingNeverExceedsTheMaximumFallSpeed) {
  Floor();
  Character c = AddCharacter({0, 60, 0});
  c.motor.grounded = false;
  float fastest = 0;
  c.probe.onStep = [&] { fastest = std::min(fastest, c.motor.movement.velocity.y); };
  RunSeconds(5);
  EXPECT_NEAR(fastest, -20.0f, 0.01f);
  EXPECT_TRUE(c.motor.IsGrounded());
  EXPECT_EQ(c.probe.Count("OnLand"), 1);
}

// Without control in the air neither input nor air braking changes the horizontal velocity.
TEST_F(CharacterMotorJumpTest, AirborneWithoutControlKeepsItsHorizontalVelocity) {
  Floor();
  Character c = StandingCharacter();
  c.motor.inputMoveDirection = {0, 0, 1};
  RunSeconds(1);
  c.motor.inputJump = true;
  RunSteps(2);
  ASSERT_FALSE(c.motor.IsGrounded());
  c.motor.SetControllable(false);
  c.motor.inputMoveDirection = {1, 0, 0};
  const glm::vec3 launch = Horizontal(c.motor.movement.velocity);
  ASSERT_GT(glm::length(launch), 9.0f);
  int airborne = 0;
  c.probe.onStep = [&] {
    if (c.motor.IsGrounded()) return;
    ++airborne;
    EXPECT_NEAR(glm::distance(Horizontal(c.motor.movement.velocity), launch), 0.0f, 1e-3f) << "step " << airborne;
  };
  RunSeconds(0.6f);
  EXPECT_GT(airborne, 20);
  EXPECT_EQ(c.motor.inputMoveDirection, glm::vec3(0)) << "input is dropped while control is off";
}

}  // namespace
}  // namespace motor_test
