#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "MotorWorld.h"
#include "engine/core/Rotation.h"
#include "fpskit/arena/MovingPlatform.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace motor_test {
namespace {
using Transfer = fpskit::CharacterMotorCore::MovementTransferOnJump;

class CharacterMotorPlatformTest : public MotorWorld {
 protected:
  // A 12 × 12 platform with its top at y = 1, travelling +x at `speed` and turning at `turnSpeed`.
  // Made before any character, it moves before the character's motor in each physics step.
  engine::Transform& Platform(float speed, float turnSpeed) {
    engine::BoxCollider& box = Box("Platform", {0, 0.75f, 0}, {12, 0.5f, 12});
    auto& mover = box.gameObject().AddComponent<fpskit::MovingPlatform>();
    mover.path = {{200, 0, 0}};
    mover.speed = speed;
    mover.turnSpeed = turnSpeed;
    return box.transform();
  }
};

// Standing on a platform that moves and turns, the character keeps its place on it and turns with it.
TEST_F(CharacterMotorPlatformTest, ARiderKeepsItsPlaceOnAMovingTurningPlatform) {
  engine::Transform& platform = Platform(2, 20);
  Character c = AddCharacter({2, 1.05f, 1});
  RunSeconds(0.5f);
  ASSERT_TRUE(c.motor.IsGrounded());
  ASSERT_EQ(c.motor.movingPlatform.activePlatform.Get(), &platform);
  const glm::vec3 local = platform.InverseTransformPoint(c.transform().Position());
  const float yawOnPlatform = engine::SignedAngle(c.transform().EulerAngles().y - platform.EulerAngles().y);
  RunSeconds(2);
  EXPECT_GT(platform.Position().x, 4.0f);
  EXPECT_NEAR(glm::distance(platform.InverseTransformPoint(c.transform().Position()), local), 0.0f, 0.1f);
  EXPECT_NEAR(engine::SignedAngle(c.transform().EulerAngles().y - platform.EulerAngles().y), yawOnPlatform, 1.0f);
  EXPECT_TRUE(c.motor.IsGrounded());
}

// A jump off a platform moving at 3: how much of its motion the character keeps in the air, and
// whether it then rests on the platform where it landed (its velocity made relative to it again).
TEST_F(CharacterMotorPlatformTest, EachTransferModeCarriesThePlatformsMotionItsOwnWay) {
  const struct {
    Transfer mode;
    float minShare, maxShare;  // of the platform's travel during the flight
  } cases[] = {
      {Transfer::None, -0.03f, 0.03f},
      {Transfer::InitTransfer, 0.04f, 0.3f},  // taken at take-off, then braked by air control
      {Transfer::PermaTransfer, 0.9f, 1.1f},
      {Transfer::PermaLocked, 0.9f, 1.1f},
  };
  for (const auto& k : cases) {
    RestartEngine();
    engine::Transform& platform = Platform(3, 0);
    Character c = AddCharacter({3, 1.05f, 0});
    c.motor.movingPlatform.movementTransfer = k.mode;
    RunSeconds(0.5f);
    ASSERT_TRUE(c.motor.IsGrounded());
    bool tookOff = false, landed = false;
    float takeOffX = 0, takeOffPlatformX = 0, landX = 0, landPlatformX = 0;
    glm::vec3 landedLocal{0};
    c.probe.onStep = [&] {
      if (c.probe.Count("OnJump") == 1 && !tookOff) {
        tookOff = true;
        c.motor.inputJump = false;
        takeOffX = c.transform().Position().x;
        takeOffPlatformX = platform.Position().x;
      }
      if (c.probe.Count("OnLand") == 1 && !landed) {
        landed = true;
        landX = c.transform().Position().x;
        landPlatformX = platform.Position().x;
        landedLocal = platform.InverseTransformPoint(c.transform().Position());
      }
    };
    c.motor.inputJump = true;
    RunSeconds(1.5f);
    ASSERT_TRUE(landed) << static_cast<int>(k.mode);
    const float share = (landX - takeOffX) / (landPlatformX - takeOffPlatformX);
    EXPECT_GT(share, k.minShare) << static_cast<int>(k.mode);
    EXPECT_LT(share, k.maxShare) << static_cast<int>(k.mode);
    if (k.mode != Transfer::InitTransfer) {  // that one lands with the platform's speed taken off twice
      EXPECT_NEAR(glm::distance(platform.InverseTransformPoint(c.transform().Position()), landedLocal), 0.0f, 0.1f)
          << static_cast<int>(k.mode);
    }
    EXPECT_TRUE(c.motor.IsGrounded()) << static_cast<int>(k.mode);
  }
}

// The plain form, driven by its owner, keeps its landing routine on the controller; a motor that
// goes away while that routine waits leaves it harmless.
class MotorOwner : public engine::Component {
 public:
  std::unique_ptr<fpskit::O_CharacterMotor> motor = std::make_unique<fpskit::O_CharacterMotor>();
  void Awake() override {
    motor->tr = &transform();
    motor->controller = GetComponent<engine::CharacterController>();
  }
  void Update() override {
    if (motor) motor->FrameStep();
  }
  void FixedUpdate() override {
    if (motor) motor->PhysicsStep();
  }
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
    if (motor) motor->ControllerHit(hit);
  }
};

TEST_F(CharacterMotorPlatformTest, APlainMotorLandsOnANewPlatformAndMayGoAwayMeanwhile) {
  Platform(3, 0);
  engine::GameObject& object = engine::GameObject::Create("Player");
  object.transform().SetPosition({0, 3, 0});
  object.AddComponent<engine::CharacterController>();
  auto& owner = object.AddComponent<MotorOwner>();
  owner.motor->grounded = false;
  int steps = 0;
  while (!owner.motor->IsGrounded() && steps++ < 200) RunSteps(1);
  ASSERT_TRUE(owner.motor->IsGrounded());
  ASSERT_TRUE(owner.motor->movingPlatform.newPlatform || owner.motor->movingPlatform.activePlatform);
  EXPECT_EQ(Engine().GetScheduler().RoutineCount(), 1u) << "waiting for the platform to settle";
  owner.motor.reset();
  RunSteps(5);
  EXPECT_EQ(Engine().GetScheduler().RoutineCount(), 0u);
}

}  // namespace
}  // namespace motor_test
