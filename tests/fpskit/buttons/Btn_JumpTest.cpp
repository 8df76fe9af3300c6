/*
 * Checks that the jump button sets the jump input of whichever character motor was last published
 * on the hub, by finger or by key, and clears it on release or disable. The fixture adds a player
 * and steps once, so the button already holds the player's motor when a test begins. The last test
 * checks that ending the engine also removes the buttons' hub handlers.
 */
#include "fpskit/buttons/Btn_Jump.h"
#include "fpskit/buttons/Btn_Crouch.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"

namespace {
using fpskit::Btn_Jump;
using fpskit::FPS_Events;
using fpskit::M_Agent_Regular;
using fpskit::O_CharacterMotor;

class Btn_JumpTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    agent_ = &AddPlayer();
    jump_ = &AddButton<Btn_Jump>("Jump");
    Step();
  }
  M_Agent_Regular* agent_ = nullptr;
  Btn_Jump* jump_ = nullptr;
};

// The motor in charge, as published on the hub, jumps while the finger holds the button.
TEST_F(Btn_JumpTest, TheMotorInChargeJumpsWhileTheButtonIsHeld) {
  EXPECT_EQ(jump_->currentMotor, &agent_->motor);
  // A local motor, so the test has to publish the agent's again before this one goes out of scope.
  O_CharacterMotor crouching;
  FPS_Events::ChangeCharacterMotor(&crouching);
  Tap({300, 300});
  EXPECT_TRUE(crouching.inputJump);
  EXPECT_FALSE(agent_->motor.inputJump);
  // Cleared by hand to show that a resting finger sets it again on the next frame.
  crouching.inputJump = false;
  Step();  // resting
  EXPECT_TRUE(crouching.inputJump);
  Lift({300, 300});
  EXPECT_FALSE(crouching.inputJump);
  EXPECT_EQ(jump_->btnInfo.fingerId, fpskit::FPS_Input::kNoFinger);
  FPS_Events::ChangeCharacterMotor(&agent_->motor);
}

// A button disabled while held must clear the jump itself, as it will not handle the finger's
// lift.
TEST_F(Btn_JumpTest, DisablingTheButtonStopsTheJump) {
  Tap({300, 300});
  jump_->SetEnabled(false);
  EXPECT_FALSE(agent_->motor.inputJump);
  O_CharacterMotor other;
  FPS_Events::ChangeCharacterMotor(&other);
  EXPECT_EQ(jump_->currentMotor, &agent_->motor);  // no longer listening
  FPS_Events::ChangeCharacterMotor(&agent_->motor);
}

TEST_F(Btn_JumpTest, KeyboardModeJumpsWhileJumpIsHeld) {
  jump_->isComputerControlled = true;
  input_->KeyDown(engine::Key::Space);
  Step(2);
  EXPECT_TRUE(agent_->motor.inputJump);
  input_->KeyUp(engine::Key::Space);
  Step(30);
  EXPECT_FALSE(agent_->motor.inputJump);
}

}  // namespace

namespace {
// An engine that ends without destroying its scene leaves no handler of the buttons on the hub.
TEST_F(Btn_JumpTest, TheHubForgetsTheButtonsWhenTheEngineEnds) {
  AddButton<fpskit::Btn_Crouch>("Crouch");
  RestartEngine();
  // Takes the fixture's own listener off, so a handler found by the publish below could only be a
  // leftover.
  fpskit::FPS_Events::OnChangeCharacterMotor.Remove<&button_test::HubLog::Motor>(hub_);
  EXPECT_FALSE(fpskit::FPS_Events::OnChangeCharacterMotor.Publish(nullptr));
}
}  // namespace
