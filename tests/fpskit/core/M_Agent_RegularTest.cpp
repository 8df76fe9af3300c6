#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "fpskit/buttons/Btn_Jump.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/core/M_Agent_Regular.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using fpskit::FPS_Events;
using fpskit::M_Agent_Regular;
using fpskit::O_CharacterMotor;

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

glm::vec3 Forward(const engine::Transform& t) { return t.Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Yawed(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1); }

// Records what the hub publishes about motors and health.
struct HubLog {
  std::vector<O_CharacterMotor*> motors;
  std::vector<int> health;
  HubLog() {
    FPS_Events::OnChangeCharacterMotor.Add<&HubLog::Motor>(*this);
    FPS_Events::OnChangePlayerHealth.Add<&HubLog::Health>(*this);
  }
  ~HubLog() {
    FPS_Events::OnChangeCharacterMotor.Remove<&HubLog::Motor>(*this);
    FPS_Events::OnChangePlayerHealth.Remove<&HubLog::Health>(*this);
  }
  void Motor(O_CharacterMotor* m) { motors.push_back(m); }
  void Health(int h) { health.push_back(h); }
};

// A player of height 2 standing above a floor, with a head child; the agent turns the player.
class M_Agent_RegularTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
    player_ = &GameObject::Create("Player");
    player_->transform().SetPosition({0, 1.05f, 0});
    controller_ = &player_->AddComponent<engine::CharacterController>();
    head_ = &GameObject::Create("Head").transform();
    head_->SetParent(&player_->transform(), false);
    agent_ = &player_->AddComponent<M_Agent_Regular>();
    agent_->rotatePlayerInfo.thisTrans = &player_->transform();
    agent_->camInfo.camObj = head_;
    agent_->camInfo.minMaxRotation = {-60, 60};
  }
  // A hit of the player's controller on `collider`, moving along `direction`.
  engine::ControllerColliderHit Hit(engine::Collider& collider, glm::vec3 direction) const {
    engine::ControllerColliderHit hit;
    hit.controller = controller_;
    hit.collider = &collider;
    hit.moveDirection = direction;
    return hit;
  }
  static engine::BoxCollider& Box(const std::string& name) {
    return GameObject::Create(name).AddComponent<engine::BoxCollider>();
  }

  HubLog hub_;
  GameObject* player_ = nullptr;
  engine::CharacterController* controller_ = nullptr;
  engine::Transform* head_ = nullptr;
  M_Agent_Regular* agent_ = nullptr;
};

// At start the standing motor is published; the agent takes it and hands it its references.
TEST_F(M_Agent_RegularTest, StartPublishesTheStandingMotorAndTheAgentTakesIt) {
  Step();
  EXPECT_EQ(hub_.motors, std::vector<O_CharacterMotor*>{&agent_->motor});
  EXPECT_EQ(agent_->currentMotor, &agent_->motor);
  EXPECT_EQ(agent_->motor.tr.Get(), &player_->transform());
  EXPECT_EQ(agent_->motor.controller.Get(), controller_);
}

TEST_F(M_Agent_RegularTest, AMotorPublishedOnTheHubTakesChargeOnce) {
  Step();
  O_CharacterMotor crouching;
  FPS_Events::ChangeCharacterMotor(&crouching);
  EXPECT_EQ(agent_->currentMotor, &crouching);
  EXPECT_EQ(crouching.tr.Get(), &player_->transform());
  EXPECT_EQ(crouching.controller.Get(), controller_);

  crouching.controller = nullptr;
  FPS_Events::ChangeCharacterMotor(&crouching);
  EXPECT_EQ(crouching.controller.Get(), nullptr);  // the same motor again: not re-assigned
}

// With no motor in charge at the start of a frame, the standing motor is published again.
TEST_F(M_Agent_RegularTest, NoMotorInChargeRepublishesTheStandingMotor) {
  Step();
  FPS_Events::ChangeCharacterMotor(nullptr);
  EXPECT_EQ(agent_->currentMotor, nullptr);
  FPS_Events::InputMovementVector({1, 0, 0});  // no motor to drive: ignored
  Step();
  EXPECT_EQ(hub_.motors, (std::vector<O_CharacterMotor*>{&agent_->motor, nullptr, &agent_->motor}));
  EXPECT_EQ(agent_->currentMotor, &agent_->motor);
}

// The stick's length is squared (at most 1); the world direction follows the agent's yaw.
TEST_F(M_Agent_RegularTest, MovementInputIsSquaredAndTurnedIntoTheWorld) {
  Step();
  player_->transform().SetEulerAngles({0, 90, 0});
  const struct {
    glm::vec3 stick, local;
  } cases[] = {
      {{0.5f, 0, 0}, {0.25f, 0, 0}},
      {{0, 0, -0.5f}, {0, 0, -0.25f}},
      {{3, 0, 4}, {0.6f, 0, 0.8f}},  // beyond full deflection: length 1
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    FPS_Events::InputMovementVector(c.stick);
    ExpectNear(agent_->motor.actualInputMoveDirection, c.local);
    ExpectNear(agent_->motor.inputMoveDirection, {c.local.z, 0, -c.local.x});
  }
}

TEST_F(M_Agent_RegularTest, UnlimitedYawAccumulatesAboutTheWorldUp) {
  agent_->rotatePlayerInfo.minMaxRotation = {0, 0};
  Step();
  for (int i = 0; i < 3; ++i) FPS_Events::InputRotationVector({100, 0, 0});
  ExpectNear(Forward(player_->transform()), Yawed(300));
  EXPECT_EQ(agent_->rotatePlayerInfo.rotationY, 0.0f);
}

// Limited yaw is clamped and written as an absolute angle, replacing any turn made meanwhile.
TEST_F(M_Agent_RegularTest, LimitedYawClampsAndIsWrittenAsAnAbsoluteAngle) {
  agent_->rotatePlayerInfo.minMaxRotation = {-45, 45};
  Step();
  const struct {
    float yaw, expected;
  } cases[] = {{30, 30}, {30, 45}, {-100, -45}, {10, -35}};
  for (const auto& c : cases) {
    player_->transform().SetEulerAngles({0, 170, 0});
    FPS_Events::InputRotationVector({c.yaw, 0, 0});
    EXPECT_FLOAT_EQ(agent_->rotatePlayerInfo.rotationY, c.expected);
    ExpectNear(Forward(player_->transform()), Yawed(c.expected));
  }
}

// Pitch is clamped, the head looks up for a positive pitch, and the ladder climbs by it.
TEST_F(M_Agent_RegularTest, PitchIsClampedAndSteersTheLadder) {
  Step();
  const struct {
    float pitch, expected;
  } cases[] = {{20, 20}, {50, 60}, {-150, -60}};
  for (const auto& c : cases) {
    FPS_Events::InputRotationVector({0, c.pitch, 0});
    EXPECT_FLOAT_EQ(agent_->camInfo.rotationY, c.expected);
    EXPECT_FLOAT_EQ(agent_->motor.ladder.camRot, -c.expected);
    const glm::quat expected = glm::angleAxis(glm::radians(-c.expected), glm::vec3(1, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(head_->LocalRotation(), expected)), 1.0f, kTolerance);
  }
}

// The "TakeDamage" message lowers the health and publishes what is left, below zero too.
TEST_F(M_Agent_RegularTest, DamagePublishesTheHealthLeft) {
  Step();
  for (const int damage : {30, 80}) {
    fpskit::O_DamageObj shot;
    shot.damageInfo.damage = damage;
    player_->SendMessage("TakeDamage", shot);
  }
  EXPECT_EQ(hub_.health, (std::vector<int>{70, -10}));
  EXPECT_EQ(agent_->playerStats.healthPoints, -10);
}

// Frame and physics steps move the character with the motor in charge, and only with it.
TEST_F(M_Agent_RegularTest, StepsDriveTheMotorInCharge) {
  player_->transform().SetPosition({0, 3, 0});
  Step(60);
  EXPECT_TRUE(agent_->motor.IsGrounded());  // the controller's hits reached the motor
  EXPECT_NEAR(player_->transform().Position().y, 1.0f, 0.1f);

  O_CharacterMotor other;
  other.movement.maxForwardSpeed = 3;
  FPS_Events::ChangeCharacterMotor(&other);
  FPS_Events::InputMovementVector({0, 0, 1});
  agent_->motor.inputMoveDirection = {0, 0, 0};
  Step(60);
  EXPECT_NEAR(other.movement.velocity.z, 3.0f, 0.1f);
  EXPECT_NEAR(player_->transform().Position().z, 2.7f, 0.4f);
  EXPECT_EQ(agent_->motor.movement.velocity, glm::vec3(0.0f));
}

// Touching an object named "Ladder" puts the motor in charge on the ladder, not the one before.
TEST_F(M_Agent_RegularTest, TouchingALadderPutsTheMotorInChargeOnIt) {
  Step();
  engine::BoxCollider& wall = Box("Wall");
  engine::BoxCollider& ladder = Box("Ladder");
  agent_->OnControllerColliderHit(Hit(wall, {1, 0, 0}));
  EXPECT_FALSE(agent_->motor.ladder.IsOnLadder());

  O_CharacterMotor other;
  FPS_Events::ChangeCharacterMotor(&other);
  agent_->OnControllerColliderHit(Hit(ladder, {1, 0, 0}));
  EXPECT_TRUE(other.ladder.IsOnLadder());
  EXPECT_FALSE(agent_->motor.ladder.IsOnLadder());
}

// A body touched while moving gets the move's horizontal direction at twice its speed, unless it
// is kinematic or the character falls into it.
TEST_F(M_Agent_RegularTest, TouchedBodiesArePushedUnlessFallenOnOrKinematic) {
  Step();
  const struct {
    glm::vec3 direction;
    bool kinematic;
    glm::vec3 velocity;
  } cases[] = {
      {{1, 0, 0}, false, {2, 0, 0}},
      {{0.6f, -0.3f, 0.8f}, false, {1.2f, 0, 1.6f}},
      {{0.6f, 0.5f, 0.6f}, false, {1.2f, 0, 1.2f}},
      {{0.3f, -0.31f, 0}, false, {0, 0, 0}},
      {{1, 0, 0}, true, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    engine::BoxCollider& crate = Box("Crate");
    auto& body = crate.gameObject().AddComponent<engine::Rigidbody>();
    body.isKinematic = c.kinematic;
    agent_->OnControllerColliderHit(Hit(crate, c.direction));
    ExpectNear(body.velocity(), c.velocity);
  }
}

}  // namespace

namespace {
// An engine that ends without destroying its scene leaves no handler of the agent on the hub.
// A destroyed agent takes its motor away from those that held it: the jump button, disabled later
// in the same frame, must not write to the motor that died with the agent.
TEST_F(M_Agent_RegularTest, ADestroyedAgentsMotorIsLetGoOf) {
  auto& jump = GameObject::Create("Jump").AddComponent<fpskit::Btn_Jump>();
  Step();
  ASSERT_EQ(jump.currentMotor, &agent_->motor);
  engine::Destroy(*player_);
  Step();
  EXPECT_EQ(hub_.motors.back(), nullptr);
  EXPECT_EQ(jump.currentMotor, nullptr);
  jump.SetEnabled(false);
}

TEST_F(M_Agent_RegularTest, TheHubForgetsTheAgentWhenTheEngineEnds) {
  Step();
  RestartEngine();
  EXPECT_FALSE(FPS_Events::OnInputMovementVector.Publish({0, 0, 1}));
  EXPECT_FALSE(FPS_Events::OnInputRotationVector.Publish({0, 0, 1}));
  FPS_Events::OnChangeCharacterMotor.Remove<&HubLog::Motor>(hub_);
  EXPECT_FALSE(FPS_Events::OnChangeCharacterMotor.Publish(nullptr));
}
}  // namespace
