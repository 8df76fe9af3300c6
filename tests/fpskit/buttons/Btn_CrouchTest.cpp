#include "fpskit/buttons/Btn_Crouch.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"

namespace {
using fpskit::Btn_Crouch;
using fpskit::M_Agent_Regular;
using fpskit::O_CharacterMotor;

// A player and a crouch button whose crouch control shrinks the player's controller to height 1.
class Btn_CrouchTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    agent_ = &AddPlayer();
    crouch_ = &AddButton<Btn_Crouch>("Crouch", [this](Btn_Crouch& b) {
      b.crouchControl.playerObj = &agent_->transform();
      b.crouchControl.mainObj = agent_->camInfo.camObj;
      b.crouchControl.contr = agent_->contr;
      b.crouchMotor.movement.maxForwardSpeed = 3;
      b.crouchBtn.crouchingGraphic = std::make_shared<engine::Material>(nullptr);
      b.crouchBtn.standingGraphic = std::make_shared<engine::Material>(nullptr);
      b.rend = &b.gameObject().template AddComponent<engine::MeshRenderer>();
    });
    Step();  // the agent publishes its standing motor
  }
  std::shared_ptr<engine::Material> Shown() const { return crouch_->rend->materials.at(0); }
  engine::CharacterController& Controller() const { return *agent_->contr; }

  M_Agent_Regular* agent_ = nullptr;
  Btn_Crouch* crouch_ = nullptr;
};

// A tap swaps the crouching motor in through the hub, without stale input; the next swaps back.
TEST_F(Btn_CrouchTest, TapsSwapTheCrouchingMotorInAndOut) {
  EXPECT_EQ(crouch_->previousMotor, &agent_->motor);
  crouch_->crouchMotor.inputMoveDirection = {1, 0, 0};
  Tap({300, 300});
  EXPECT_TRUE(crouch_->crouchControl.isCrouching);
  EXPECT_EQ(agent_->currentMotor, &crouch_->crouchMotor);
  EXPECT_EQ(crouch_->crouchMotor.controller.Get(), &Controller());
  EXPECT_EQ(crouch_->crouchMotor.inputMoveDirection, glm::vec3(0.0f));
  EXPECT_EQ(crouch_->previousMotor, &agent_->motor);
  EXPECT_EQ(Shown(), crouch_->crouchBtn.crouchingGraphic);
  Lift({300, 300});
  Step(60);
  EXPECT_NEAR(Controller().height, 1.0f, 0.01f);  // the control runs every frame

  agent_->motor.inputMoveDirection = {0, 0, 1};
  Tap({300, 300});
  EXPECT_FALSE(crouch_->crouchControl.isCrouching);
  EXPECT_EQ(agent_->currentMotor, &agent_->motor);
  EXPECT_EQ(agent_->motor.inputMoveDirection, glm::vec3(0.0f));
  EXPECT_EQ(Shown(), crouch_->crouchBtn.standingGraphic);
}

// Under a ceiling the tap keeps the player crouched and publishes the crouching motor again.
TEST_F(Btn_CrouchTest, UnderACeilingTheTapStaysCrouched) {
  Tap({300, 300});
  Lift({300, 300});
  Step(60);
  engine::GameObject& ceiling = engine::GameObject::Create("Ceiling");
  ceiling.transform().SetPosition(agent_->transform().Position() + glm::vec3(0, 1.2f, 0));
  ceiling.AddComponent<engine::BoxCollider>().size = {4, 0.5f, 4};
  hub_.motors.clear();
  Tap({300, 300});
  EXPECT_TRUE(crouch_->crouchControl.isCrouching);
  EXPECT_EQ(hub_.motors, std::vector<O_CharacterMotor*>{&crouch_->crouchMotor});
  EXPECT_EQ(agent_->currentMotor, &crouch_->crouchMotor);
  EXPECT_EQ(crouch_->previousMotor, &agent_->motor);
}

// Off the phone the "Crouch" button toggles on its press only.
TEST_F(Btn_CrouchTest, KeyboardModeTogglesOnThePress) {
  crouch_->isComputerControlled = true;
  input_->KeyDown(engine::Key::C);
  Step(3);
  EXPECT_TRUE(crouch_->crouchControl.isCrouching);
  EXPECT_EQ(agent_->currentMotor, &crouch_->crouchMotor);
  input_->KeyUp(engine::Key::C);
  Step(60);
  input_->KeyDown(engine::Key::C);
  Step();
  EXPECT_FALSE(crouch_->crouchControl.isCrouching);
  EXPECT_EQ(agent_->currentMotor, &agent_->motor);
}

}  // namespace
