#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "MotorWorld.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace motor_test {
namespace {

class CharacterMotorTest : public MotorWorld {};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The push-down of every step finds the floor again, and it takes no speed from it.
TEST_F(CharacterMotorTest, StandingStillKeepsVelocityZeroAndStaysGrounded) {
  Floor();
  Character c = StandingCharacter();
  const glm::vec3 start = c.transform().Position();
  int steps = 0;
  c.probe.onStep = [&] {
    ++steps;
    EXPECT_NEAR(glm::length(c.motor.movement.velocity), 0.0f, 1e-3f) << "step " << steps;
    EXPECT_TRUE(c.motor.IsGrounded()) << "step " << steps;
  };
  RunSeconds(2);
  EXPECT_GT(steps, 90);
  EXPECT_NEAR(glm::distance(c.transform().Position(), start), 0.0f, 1e-3f);
  EXPECT_TRUE(c.probe.messages.empty());
}

// The top speed in a direction of the character's frame is an ellipse of the sideways and the
// forward (or backward) speed; an axis tuned to zero speed allows none along it, never a NaN.
TEST_F(CharacterMotorTest, MaxSpeedInDirectionFollowsTheSpeedEllipse) {
  const float diagonal = 1 / std::sqrt(2.0f);
  const struct {
    float forward, sideways, backwards;
    glm::vec3 direction;
    float speed;
  } cases[] = {
      {10, 10, 10, {diagonal, 0, diagonal}, 10},
      {10, 5, 10, {1, 0, 0}, 5},
      {10, 5, 10, {0, 0, 1}, 10},
      {10, 5, 10, {-1, 0, 0}, 5},
      {10, 5, 4, {0, 0, -1}, 4},
      {10, 5, 10, {diagonal, 0, diagonal}, 1 / std::sqrt(0.5f / 25 + 0.5f / 100)},
      {10, 10, 10, {0, 0, 0}, 0},
      {10, 10, 10, {0, 3, 0}, 0},      // straight up has no horizontal part
      {10, 10, 10, {0, 0, 0.2f}, 10},  // the length of the direction does not count
      {10, 0, 10, {0, 0, 1}, 10},
      {10, 0, 10, {1, 0, 0}, 0},
      {10, 10, 0, {0, 0, -1}, 0},
      {10, 10, 0, {diagonal, 0, -diagonal}, 0},
      {10, 10, 0, {0, 0, 1}, 10},
  };
  for (const auto& c : cases) {
    fpskit::O_CharacterMotor motor;
    motor.movement.maxForwardSpeed = c.forward;
    motor.movement.maxSidewaysSpeed = c.sideways;
    motor.movement.maxBackwardsSpeed = c.backwards;
    const float speed = motor.MaxSpeedInDirection(c.direction);
    EXPECT_NEAR(speed, c.speed, 1e-4f) << c.forward << "/" << c.sideways << "/" << c.backwards << " toward "
                                       << c.direction.x << "," << c.direction.z;
  }
}

// A crouching motor that may not back up: pushing back does nothing, pushing back and to the side
// moves sideways only, and a motor that may not strafe still walks forward.
TEST_F(CharacterMotorTest, AnAxisTunedToZeroSpeedTakesNoPartOfTheInput) {
  const float diagonal = 1 / std::sqrt(2.0f);
  const struct {
    float sideways, backwards;
    glm::vec3 input;
    glm::vec3 velocity;
  } cases[] = {
      {5, 0, {0, 0, -1}, {0, 0, 0}},
      {5, 0, {-diagonal, 0, -diagonal}, {-5 * diagonal, 0, 0}},
      {0, 5, {0, 0, 1}, {0, 0, 10}},
      {0, 5, {diagonal, 0, diagonal}, {0, 0, 10 * diagonal}},
  };
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Character c = StandingCharacter();
    c.motor.movement.maxSidewaysSpeed = k.sideways;
    c.motor.movement.maxBackwardsSpeed = k.backwards;
    c.motor.inputMoveDirection = k.input;
    RunSeconds(1);
    const glm::vec3 v = c.motor.movement.velocity;
    ASSERT_TRUE(IsFinite(v) && IsFinite(c.transform().Position())) << "input " << k.input.x << "," << k.input.z;
    EXPECT_NEAR(glm::distance(Horizontal(v), k.velocity), 0.0f, 0.05f) << "input " << k.input.x << "," << k.input.z;
  }
}

// Uphill the speed is scaled by the curve at the slope's angle (flat tangents: 0.5 at 45 degrees),
// downhill it stays whole.
TEST_F(CharacterMotorTest, SlopesScaleTheWalkingSpeedUphillOnly) {
  const struct {
    float degrees;
    bool uphill;
    float speed;
  } cases[] = {
      {45, true, 5.0f},
      {45, false, 10.0f},
      {30, true, 10.0f * (1 - (3.0f / 9 - 2.0f / 27))},
      {0, true, 10.0f},
  };
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Ramp(k.degrees, 0, 30);
    const float x = k.uphill ? 2.0f : 20.0f;
    Character c = AddCharacter(OnRamp(k.degrees, 0, x));
    c.controller.slopeLimit = 50;
    RunSteps(25);
    c.motor.inputMoveDirection = {k.uphill ? 1.0f : -1.0f, 0, 0};
    RunSeconds(0.8f);
    float sum = 0;
    int samples = 0;
    c.probe.onStep = [&] {
      sum += glm::length(c.motor.movement.velocity);
      ++samples;
    };
    RunSeconds(0.4f);
    EXPECT_TRUE(c.motor.IsGrounded()) << k.degrees << (k.uphill ? " up" : " down");
    EXPECT_NEAR(sum / samples, k.speed, 0.35f) << k.degrees << (k.uphill ? " up" : " down");
  }
}

// On ground steeper than the slope limit the character slides down at the sliding speed, and
// sideways input steers it at the full sliding speed per unit.
TEST_F(CharacterMotorTest, TooSteepGroundSlidesTheCharacterDown) {
  // Downhill is -x. The slide (-15, 0, 0), or (-15, 0, 15) with input along +z, is turned into the
  // slope's plane at the same length: (-7.5, -13, 0), or (-9.5, -16.4, 9.5).
  const struct {
    glm::vec3 input;
    glm::vec2 horizontal;  // the velocity's x and z
  } cases[] = {{{0, 0, 0}, {-7.5f, 0}}, {{0, 0, 1}, {-9.49f, 9.49f}}};
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    Ramp(60, 0, 60, 60);
    const float x = 25;
    Character c = AddCharacter(OnRamp(60, 0, x));
    c.motor.inputMoveDirection = k.input;
    int slidingSteps = 0;
    c.probe.onStep = [&] { slidingSteps += c.motor.IsSliding(); };
    RunSeconds(1.2f);
    EXPECT_GT(slidingSteps, 50) << "of 60";
    const glm::vec3 v = c.motor.movement.velocity;
    EXPECT_NEAR(v.x, k.horizontal.x, 0.5f) << "input " << k.input.z;
    EXPECT_NEAR(v.z, k.horizontal.y, 0.5f) << "input " << k.input.z;
    EXPECT_LT(c.transform().Position().x, x - 3);
  }
}

// Steps up to the controller's step offset are walked over; higher ones and walls stop the
// character, which gains no speed from them and keeps what slides along them.
TEST_F(CharacterMotorTest, StepsAndWallsTakeSpeedButNeverAddIt) {
  const struct {
    const char* what;
    float stepHeight;
    bool passes;
  } cases[] = {{"0.3 step", 0.3f, true}, {"0.6 step", 0.6f, false}};
  for (const auto& k : cases) {
    RestartEngine();
    Floor();
    StepBlock(k.stepHeight, 3);
    Character c = StandingCharacter();
    c.motor.inputMoveDirection = {1, 0, 0};
    float fastest = 0;
    c.probe.onStep = [&] { fastest = std::max(fastest, glm::length(Horizontal(c.motor.movement.velocity))); };
    RunSeconds(1.5f);
    EXPECT_LE(fastest, 10.0f + 1e-3f) << k.what;
    if (k.passes) {
      EXPECT_GT(c.transform().Position().x, 4) << k.what;
      EXPECT_NEAR(c.Feet().y, k.stepHeight, 0.15f) << k.what;
    } else {
      EXPECT_LT(c.transform().Position().x, 3) << k.what;
      EXPECT_NEAR(Horizontal(c.motor.movement.velocity).x, 0.0f, 0.05f) << k.what;
    }
  }
}

// Against a wall at 45 degrees the character slides along it, but its velocity keeps only the part
// of the walk the wall let through, along the walk: it creeps, one step's acceleration at a time.
TEST_F(CharacterMotorTest, AWallAtAnAngleLetsTheCharacterCreepAlongIt) {
  Floor();
  Box("Wall", {3, 1, 0}, {0.5f, 2, 40}, {0, 45, 0});  // it runs along (1, 0, 1)
  Character c = StandingCharacter();
  c.motor.inputMoveDirection = {1, 0, 0};
  RunSeconds(1);
  const glm::vec3 before = c.transform().Position();
  float fastest = 0;
  c.probe.onStep = [&] { fastest = std::max(fastest, glm::length(Horizontal(c.motor.movement.velocity))); };
  RunSeconds(1);
  const glm::vec3 moved = Horizontal(c.transform().Position() - before);
  EXPECT_LT(fastest, 0.6f + 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(glm::vec3(1, 0, 1))), 0.99f);
  EXPECT_NEAR(glm::length(moved), 0.85f, 0.1f);  // (0.6 + 0.6) / sqrt 2 a second
}

// Walking off a ledge: "OnFall" once, the push-down of that step undone, and the fall begins from
// the velocity the character had.
TEST_F(CharacterMotorTest, WalkingOffALedgeSendsOnFallOnceAndUndoesThePushDown) {
  Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
  Character c = StandingCharacter();
  c.motor.inputMoveDirection = {1, 0, 0};
  float lastY = c.transform().Position().y;
  float dropOnFall = -1;
  c.probe.onStep = [&] {
    const float y = c.transform().Position().y;
    if (c.probe.Count("OnFall") == 1 && dropOnFall < 0) dropOnFall = lastY - y;
    lastY = y;
  };
  RunSeconds(1.5f);
  EXPECT_EQ(c.probe.Count("OnFall"), 1);
  EXPECT_EQ(c.probe.Count("OnLand"), 0);
  EXPECT_FALSE(c.motor.IsGrounded());
  // Only that step's gravity lowers it, not the 0.3 reach for ground.
  EXPECT_GE(dropOnFall, 0.0f);
  EXPECT_LT(dropOnFall, 0.05f);
  EXPECT_GT(c.motor.movement.velocity.x, 5.0f) << "falls forward";
}

// Both forms read the same fields, records included; a speed below zero is refused.
TEST_F(CharacterMotorTest, BothFormsTakeTheirFieldsFromData) {
  fpskit::RegisterFpsKitComponents();
  const auto* type = engine::ComponentTypes::Find("M_CharacterMotor");
  ASSERT_NE(type, nullptr);
  struct NoObjects : engine::FieldContext {
    engine::GameObject* FindObject(std::string_view) override { return nullptr; }
  } context;
  const nlohmann::json fields = {
      {"canControl", false},
      {"movement", {{"maxForwardSpeed", 6}, {"slopeSpeedMultiplier", {{0, 1}, {60, 0.25}}}}},
      {"jumping", {{"extraHeight", 2}}},
      {"movingPlatform", {{"movementTransfer", "PermaLocked"}}},
      {"ladder", {{"movementOnLadder", 3}}},
      {"waterControls", {{"speed", 4}}},
  };
  engine::GameObject& object = engine::GameObject::Create("Player");
  auto& component = object.AddComponent<fpskit::M_CharacterMotor>();
  fpskit::O_CharacterMotor plain;
  for (fpskit::CharacterMotorCore* motor :
       {static_cast<fpskit::CharacterMotorCore*>(&component), static_cast<fpskit::CharacterMotorCore*>(&plain)}) {
    const std::string error = motor == &plain ? fpskit::O_CharacterMotor::Fields().SetFromJson(plain, fields, context)
                                              : type->fields.SetFromJson(component, fields, context);
    ASSERT_EQ(error, "");
    EXPECT_FALSE(motor->canControl);
    EXPECT_EQ(motor->movement.maxForwardSpeed, 6);
    EXPECT_EQ(motor->movement.maxSidewaysSpeed, 10) << "fields not named keep their defaults";
    EXPECT_NEAR(motor->movement.slopeSpeedMultiplier.Evaluate(60), 0.25f, 1e-6f);
    EXPECT_EQ(motor->jumping.extraHeight, 2);
    EXPECT_EQ(motor->movingPlatform.movementTransfer, fpskit::CharacterMotorCore::MovementTransferOnJump::PermaLocked);
    EXPECT_EQ(motor->ladder.movementOnLadder, 3);
    EXPECT_EQ(motor->waterControls.speed, 4);
  }
  const std::string refused = type->fields.SetFromJson(component, {{"movement", {{"gravity", -10}}}}, context);
  EXPECT_EQ(engine::SplitFieldError(refused).first, ".movement.gravity");
  EXPECT_EQ(component.movement.gravity, 10);
}

// External velocity replaces the motor's own and lifts it off the ground; the component says so
// to its object, and a plain motor says nothing.
TEST_F(CharacterMotorTest, SetVelocityLaunchesTheCharacter) {
  Floor();
  Character c = StandingCharacter();
  c.motor.SetVelocity({0, 8, 0});
  EXPECT_FALSE(c.motor.IsGrounded());
  EXPECT_EQ(c.probe.Count("OnExternalVelocity"), 1);
  RunSeconds(0.3f);
  EXPECT_GT(c.Feet().y, 1.0f);

  engine::GameObject& lone = engine::GameObject::Create("Lone");
  auto& unheard = lone.AddComponent<fpskit::M_CharacterMotor>();
  engine::LogCapture log;
  unheard.SetVelocity({1, 0, 0});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "it needs a receiver";
}

// A plain motor before its owner gives it a transform and a controller: its steps do nothing.
TEST_F(CharacterMotorTest, APlainMotorWithoutAControllerDoesNothing) {
  fpskit::O_CharacterMotor motor;
  motor.inputMoveDirection = {0, 0, 1};
  motor.inputJump = true;
  motor.FrameStep();
  RunSteps(1);
  motor.PhysicsStep();
  EXPECT_EQ(motor.movement.velocity, glm::vec3(0));
  EXPECT_TRUE(motor.IsGrounded());
  EXPECT_FALSE(motor.IsJumping());
  EXPECT_FALSE(motor.TooSteep());
}

}  // namespace
}  // namespace motor_test
