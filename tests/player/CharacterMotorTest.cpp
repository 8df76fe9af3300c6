/*
 * Steps a land motor and a swimming motor by hand, 0.02 s at a time, and compares the body's
 * resulting position and speed with fixed figures. A test first builds the floor or lifts the body
 * into empty space, then writes the motor's input fields, then steps and reads the body back.
 * Speeds come from the body's last displacement, so they show what is left after collision rather
 * than what the motor intended. Sample tables give running step counts, and the loops advance by
 * the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PlayerWorld.h"
#include "engine/core/Log.h"

namespace player_test {
namespace {
constexpr float kDt = 0.02f;

// Steps the motors by hand, one physics step of 0.02 s at a time.
class CharacterMotorTest : public PlayerWorld {
 protected:
  void SetUp() override {
    // The base set-up must come first, because MakePlayer creates its object in the engine that is
    // started there.
    PlayerWorld::SetUp();
    // Cells are unit cubes centred on whole coordinates, so a floor block at y = 0 has its top at
    // 0.5, where the feet start. The last argument leaves out the input controller, so the tests
    // write the motor inputs themselves.
    player_ = MakePlayer({0, 0.5f, 0}, 1.8f, 0.4f, false);
  }
  // Starting from z = 0, a body can walk 5.5 units along z before it leaves the floor; the longest
  // walk here covers under 3.
  void Floor() { FillBox(blocks_.stone, {-5, 0, -5}, {40, 0, 5}); }
  void StepLand(int steps = 1) {
    // The counter goes up before use, so the first step runs at time 0.02, and time keeps growing
    // across calls. Restart makes a new player but leaves the counter running.
    for (int i = 0; i < steps; ++i) player_.motor->Step(kDt, static_cast<float>(++stepCount_) * kDt);
  }
  // MakePlayer disables the swimming motor, and calling Step directly drives it anyway. No water
  // blocks are needed for the same reason.
  void StepWater(int steps = 1) {
    for (int i = 0; i < steps; ++i) player_.waterMotor->Step(kDt);
  }
  glm::vec3 Velocity() const { return player_.body->GetDeltaPosition() / kDt; }
  float Y() const { return player_.body->GetPosition().y; }

  Player player_;
  int stepCount_ = 0;
};

TEST_F(CharacterMotorTest, StandingStillStaysGroundedWithoutDrift) {
  Floor();
  StepLand(50);
  EXPECT_TRUE(player_.motor->IsGrounded());
  EXPECT_NEAR(Y(), 0.5f, 1e-5f);
  EXPECT_NEAR(player_.body->GetDeltaPosition().y, 0.0f, 1e-5f);
}

TEST_F(CharacterMotorTest, ANonFiniteInputNeverReachesThePosition) {
  Floor();
  StepLand(5);
  const glm::vec3 rest = player_.body->GetPosition();
  engine::LogCapture log;
  player_.motor->inputMoveDirection = {std::numeric_limits<float>::quiet_NaN(), 0, 1};
  StepLand(5);
  // Exact equality is meant here: a refused input must leave the resting body where it was, not
  // merely near it.
  EXPECT_EQ(player_.body->GetPosition(), rest);
  player_.motor->inputMoveDirection = {0, 0, 1};
  StepLand(30);
  // Speed grows by 0.4 a step up to 6, so 30 steps cover about 0.96 + 1.8 = 2.76 units, well over
  // the one unit asked for.
  EXPECT_GT(player_.body->GetPosition().z, rest.z + 1.0f) << "walks on once the input is sound";
  EXPECT_TRUE(std::isfinite(Velocity().z));
  // Five steps ran with the bad input, yet one error is expected, so the report must not repeat
  // with each step.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(CharacterMotorTest, ABodyPushedUpByTheGroundDoesNotBounce) {
  Floor();
  StepLand(3);
  player_.body->SetPosition({0, 0.4f, 0});  // sunk into the floor, as after a block appeared under the feet
  StepLand();
  // Rising 0.1 within one step reads as a speed of 5 units per second. Carried into the next
  // steps, it would throw the body above the floor, which the peak below would reveal.
  ASSERT_GT(player_.body->GetDeltaPosition().y, 0.05f) << "pushed out upwards";
  float peak = 0.0f;
  for (int i = 0; i < 20; ++i) {
    StepLand();
    peak = std::max(peak, Y());
  }
  EXPECT_NEAR(peak, 0.5f, 1e-4f) << "the push-out speed is not kept while grounded";
  EXPECT_TRUE(player_.motor->IsGrounded());
}

TEST_F(CharacterMotorTest, WalkingReachesFullSpeedAfterThreeTenthsOfASecondOnTheGround) {
  Floor();
  StepLand();  // lands: the first step of a motor knows no ground yet
  ASSERT_TRUE(player_.motor->IsGrounded());
  player_.motor->inputMoveDirection = {0, 0, 1};
  struct Sample {
    int steps;
    float speed;
  };
  // The gain is 0.4 a step, or 20 units per second squared: 14 steps give 5.6 and 15 give 6.0,
  // where the speed stays.
  const std::vector<Sample> samples = {{1, 0.4f}, {5, 2.0f}, {14, 5.6f}, {15, 6.0f}, {30, 6.0f}};
  int done = 0;
  for (const Sample& s : samples) {
    // Steps only the difference to the previous sample, here 1, 4, 9, 1 and 15 steps, so the run
    // is continuous and the speed is not built up anew.
    StepLand(s.steps - done);
    done = s.steps;
    EXPECT_NEAR(Velocity().z, s.speed, 1e-3f) << "after " << s.steps << " steps";
    EXPECT_NEAR(Velocity().y, 0.0f, 1e-3f) << "after " << s.steps << " steps";
  }
}

TEST_F(CharacterMotorTest, InTheAirSteeringIsSlowAndFallingIsCappedAtFive) {
  player_.body->SetPosition({0, 50, 0});
  player_.motor->inputMoveDirection = {1, 0, 0};
  struct Sample {
    int steps;
    float sideways, vertical;
  };
  // Sideways speed grows by 0.1 a step, a quarter of the ground rate, and reaches 6.0 after 60
  // steps. Falling gains 0.4 a step: 12 steps give 4.8, and the 13th would give 5.2 but is held at
  // 5.0.
  const std::vector<Sample> samples = {{1, 0.1f, -0.4f}, {12, 1.2f, -4.8f}, {13, 1.3f, -5.0f}, {100, 6.0f, -5.0f}};
  int done = 0;
  for (const Sample& s : samples) {
    StepLand(s.steps - done);
    done = s.steps;
    EXPECT_NEAR(Velocity().x, s.sideways, 1e-3f) << "after " << s.steps << " steps";
    EXPECT_NEAR(Velocity().y, s.vertical, 1e-3f) << "after " << s.steps << " steps";
    EXPECT_FALSE(player_.motor->IsGrounded());
  }
}

TEST_F(CharacterMotorTest, JumpHeightDependsOnHowLongTheControlIsHeld) {
  struct Case {
    std::string name;
    int holdSteps;  // steps after take-off with the control held
    float peak;
  };
  const std::vector<Case> cases = {
      {"tapped", 0, 1.0f}, {"released after 0.1 s", 5, 1.7f}, {"held throughout", 1000, 2.4f}};
  for (const Case& c : cases) {
    // Gives the next case an empty map and a new player through SetUp, so the floor has to be
    // filled again and the first step has to find the ground again.
    Restart();
    Floor();
    StepLand();
    player_.motor->inputJump = player_.motor->holdingInputJump = true;
    // This is the take-off step, with the control held in all three cases; holdSteps counts from
    // the step after it.
    StepLand();
    ASSERT_TRUE(player_.motor->motorJumping.jumping) << c.name;
    player_.motor->inputJump = false;
    float peak = Y();
    // The 200 steps make 4 s, long enough for the highest jump to rise and land again. A holdSteps
    // of 1000 exceeds the loop, so that case holds the control throughout.
    for (int i = 0; i < 200; ++i) {
      player_.motor->holdingInputJump = i < c.holdSteps;
      StepLand();
      peak = std::max(peak, Y());
    }
    // The feet start at 0.5, so that is taken off to get the height of the jump itself.
    EXPECT_NEAR(peak - 0.5f, c.peak, 0.1f) << c.name;
    EXPECT_TRUE(player_.motor->IsGrounded()) << c.name << ": back on the floor";
    EXPECT_FALSE(player_.motor->motorJumping.jumping) << c.name;
  }
}

TEST_F(CharacterMotorTest, AJumpRequestInTheAirDoesNothing) {
  player_.body->SetPosition({0, 50, 0});
  // With no floor in the map the body is already falling when the jump is requested.
  StepLand(3);
  player_.motor->Zipla();
  player_.motor->holdingInputJump = true;
  StepLand();
  EXPECT_FALSE(player_.motor->motorJumping.jumping);
  EXPECT_LT(Velocity().y, 0.0f);
  player_.motor->ZiplaBitti();
  EXPECT_FALSE(player_.motor->inputJump);
}

TEST_F(CharacterMotorTest, ACeilingEndsTheJump) {
  Floor();
  // The underside of these blocks is at 2.5 and the head at 0.5 + 1.8 = 2.3, so the feet can rise
  // by 0.2 to a peak of 0.7.
  FillBox(blocks_.stone, {-5, 3, -5}, {5, 3, 5});  // 0.2 above the head
  StepLand();
  player_.motor->inputJump = player_.motor->holdingInputJump = true;
  StepLand();
  player_.motor->inputJump = false;
  // Starts at one to count the take-off step above. The limit of 50 ends the loop if the jump does
  // not finish.
  int steps = 1;
  float peak = Y();
  while (player_.motor->motorJumping.jumping && steps < 50) {
    StepLand();
    ++steps;
    peak = std::max(peak, Y());
  }
  EXPECT_LE(steps, 5) << "the rise is cut at the ceiling and the jump ends soon after";
  EXPECT_NEAR(peak, 0.7f, 1e-4f) << "the head stops at the ceiling";
  StepLand(20);
  EXPECT_TRUE(player_.motor->IsGrounded()) << "holding the control does not keep the body up";
  EXPECT_NEAR(Y(), 0.5f, 1e-4f);
}

TEST_F(CharacterMotorTest, SwimmingSinksAndRisesAtUpToFour) {
  player_.body->SetPosition({0, 50, 0});
  struct Sample {
    int steps;
    float vertical;
  };
  // Sinking gains 0.3 a step: 10 steps give 3.0, and 14 would give 4.2 but are held at 4.0.
  const std::vector<Sample> sinking = {{1, -0.3f}, {10, -3.0f}, {14, -4.0f}, {50, -4.0f}};
  int done = 0;
  for (const Sample& s : sinking) {
    StepWater(s.steps - done);
    done = s.steps;
    EXPECT_NEAR(Velocity().y, s.vertical, 1e-3f) << "sinking, after " << s.steps << " steps";
  }
  player_.waterMotor->inputEmersion = true;
  // The eighth step gives -2.8 + 7 * 0.9 = 3.5; the ninth would give 4.4 and is held at 4.0.
  const std::vector<Sample> rising = {{1, -2.8f}, {8, 3.5f}, {9, 4.0f}, {30, 4.0f}};  // -4 + 1.2, then +0.9 a step
  done = 0;
  for (const Sample& s : rising) {
    StepWater(s.steps - done);
    done = s.steps;
    EXPECT_NEAR(Velocity().y, s.vertical, 1e-3f) << "rising, after " << s.steps << " steps";
  }
}

TEST_F(CharacterMotorTest, SwimmingReachesItsSpeedInOneStep) {
  player_.body->SetPosition({0, 50, 0});
  player_.waterMotor->inputMoveDirection = {0, 0, -1};
  StepWater();
  EXPECT_NEAR(Velocity().z, -5.0f, 1e-3f);
  player_.waterMotor->inputMoveDirection = {0, 0, 1};
  StepWater();
  EXPECT_NEAR(Velocity().z, 5.0f, 1e-3f) << "even a full reversal is within one step's change of 10";
  player_.waterMotor->inputMoveDirection = {0, 0, 0};
  StepWater();
  EXPECT_NEAR(Velocity().z, 0.0f, 1e-3f) << "and so is stopping";
}

}  // namespace
}  // namespace player_test
