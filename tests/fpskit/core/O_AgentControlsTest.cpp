/*
 * Feeds movement, rotation and a controller hit into the agent controls and checks what reaches
 * the motor, the gun and the transforms. Init is given the agent's cached references and finds the
 * motor and gun from them; the input methods then pass their results on to both. Each test
 * therefore calls Init first. The fixture turns the agent by 90 degrees, so that a vector left in
 * local space by mistake differs from the world vector the motor needs.
 */
#include "fpskit/core/O_AgentControls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "fpskit/weapons/M_GenericGun.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::O_AgentControls;

// Keeps the last value of each call. The fields start at -9, a value no test expects, so a call
// that never came fails the comparison.
class RecordingGun : public fpskit::M_GenericGun {
 public:
  glm::vec3 move{-9.0f}, rot{-9.0f};
  float speed = -9.0f;
  void InputVectorMove(glm::vec3 v) override { move = v; }
  void MovementSpeed(float s) override { speed = s; }
  void InputVectorRot(glm::vec3 v) override { rot = v; }
};

// Plays the owner that hands its controller hits to the controls.
class HitForwarder : public engine::Component {
 public:
  // Has to be set before the controller moves, because the hit is forwarded through it without a
  // check.
  O_AgentControls* controls = nullptr;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { controls->ControllerColliderHit(hit); }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// An agent turned a quarter to the right, with a motor, a head and one gun below it.
class O_AgentControlsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fpskit::RegisterFpsKitComponents();
    engine::GameObject& agent = engine::GameObject::Create("Agent");
    // Local forward (0, 0, 1) now points along world +x.
    agent.transform().SetEulerAngles({0, 90, 0});
    contr_ = &agent.AddComponent<engine::CharacterController>();
    motor_ = &agent.AddComponent<fpskit::M_CharacterMotor>();
    agent_ = &agent.AddComponent<fpskit::M_GenericAgent>();
    engine::GameObject& head = engine::GameObject::Create("Head");
    head.transform().SetParent(&agent.transform());
    gun_ = &head.AddComponent<RecordingGun>();
    // The head is assigned by hand; the motor and the gun are left for Init to find.
    controls_.camObj = &head.transform();
  }
  engine::CharacterController* contr_ = nullptr;
  fpskit::M_CharacterMotor* motor_ = nullptr;
  fpskit::M_GenericAgent* agent_ = nullptr;
  RecordingGun* gun_ = nullptr;
  O_AgentControls controls_;
};

TEST_F(O_AgentControlsTest, InitFindsTheMotorAndGunsAndPicksTheDesktopScheme) {
  const struct {
    O_AgentControls::ControlType given, taken;
  } cases[] = {{O_AgentControls::ControlType::AutoSelect, O_AgentControls::ControlType::Computer},
               {O_AgentControls::ControlType::Computer, O_AgentControls::ControlType::Computer},
               {O_AgentControls::ControlType::Mobile, O_AgentControls::ControlType::Mobile}};
  for (const auto& c : cases) {
    controls_.controlType = c.given;
    // Runs three times on the same controls, so repeating Init must give the same references. Only
    // AutoSelect is replaced; an explicit choice is kept.
    controls_.Init(fpskit::O_GeneralInfo(*agent_));
    EXPECT_EQ(controls_.controlType, c.taken);
    EXPECT_EQ(controls_.motor, motor_);
    EXPECT_EQ(controls_.weaponControls.currentGun, gun_);
  }
}

TEST_F(O_AgentControlsTest, MovementIsEasedLocallyAndTurnedIntoTheWorldForTheMotor) {
  controls_.Init(fpskit::O_GeneralInfo(*agent_));
  controls_.InputMovementVector({0, 0, 0.5f});
  // Half a stick comes out as a quarter, 0.5 * 0.5 = 0.25, still in the agent's own frame. The
  // motor also gets the turned vector, here (0.25, 0, 0), while the gun gets the local one and its
  // length as the speed.
  ExpectNear(motor_->actualInputMoveDirection, {0, 0, 0.25f});
  ExpectNear(motor_->inputMoveDirection, agent_->transform().TransformDirection({0, 0, 0.25f}));
  ExpectNear(gun_->move, {0, 0, 0.25f});
  EXPECT_FLOAT_EQ(gun_->speed, 0.25f);
}

TEST_F(O_AgentControlsTest, RotationTurnsTheAgentAndPitchesTheHeadWithinItsLimits) {
  controls_.Init(fpskit::O_GeneralInfo(*agent_));
  controls_.maximumY = 30;
  controls_.InputRotationVector({90, 50, 0});
  // The pitch of 50 is cut to the limit of 30, and the ladder and the head take it with the
  // opposite sign.
  EXPECT_FLOAT_EQ(controls_.rotationY, 30);
  EXPECT_FLOAT_EQ(motor_->ladder.camRot, -30);
  // The gun gets the raw input with x and y exchanged: 50 is not limited here.
  ExpectNear(gun_->rot, {50, 90, 0});
  // The starting yaw of 90 plus the input of 90 gives 180.
  ExpectNear(agent_->transform().Forward(), engine::AngleAxis(180, engine::kUp) * engine::kForward);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(controls_.camObj->LocalRotation(), engine::EulerToQuat({-30, 0, 0}))), 1, 1e-5f);
}

TEST_F(O_AgentControlsTest, TheOwnersControllerHitPutsTheCharacterOnALadder) {
  controls_.Init(fpskit::O_GeneralInfo(*agent_));
  agent_->gameObject().AddComponent<HitForwarder>().controls = &controls_;
  engine::GameObject& ladder = engine::GameObject::Create("Ladder");
  // The near face of the unit box is 1 m away along +x, well within the 2 m move below.
  ladder.transform().SetPosition(agent_->transform().Position() + glm::vec3(1.5f, 0, 0));
  ladder.AddComponent<engine::BoxCollider>();
  // Cleared first, so that the flag can only be true because of this hit.
  motor_->ladder.onLadder = false;
  contr_->Move({2, 0, 0});
  EXPECT_TRUE(motor_->ladder.onLadder);
}

}  // namespace
