#include "fpskit/buttons/Btn_Sprint.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"

namespace {
using fpskit::Btn_Sprint;
using fpskit::M_Agent_Regular;

class Btn_SprintTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    agent_ = &AddPlayer();
    agent_->motor.movement.maxForwardSpeed = 6;
    sprint_ = &AddButton<Btn_Sprint>("Sprint", [this](Btn_Sprint& b) {
      b.agent = agent_;
      b.newSprintSpeed = 15;
    });
    agent_->motor.movement.maxForwardSpeed = 8;  // after the button's creation
  }
  float Speed() const { return agent_->motor.movement.maxForwardSpeed; }
  M_Agent_Regular* agent_ = nullptr;
  Btn_Sprint* sprint_ = nullptr;
};

// Letting go restores the speed the motor had when the button was created.
TEST_F(Btn_SprintTest, ReleasingRestoresTheSpeedAtCreation) {
  Tap({300, 300});
  EXPECT_EQ(Speed(), 15);
  Lift({300, 300});
  EXPECT_EQ(Speed(), 6);
}

// Disabled under the finger, the button lets go; disabled when free, it leaves the speed alone.
TEST_F(Btn_SprintTest, DisablingAHeldButtonEndsTheSprint) {
  Tap({300, 300});
  sprint_->SetEnabled(false);
  EXPECT_EQ(Speed(), 6);
  EXPECT_EQ(sprint_->btnInfo.fingerId, fpskit::FPS_Input::kNoFinger);

  sprint_->SetEnabled(true);
  agent_->motor.movement.maxForwardSpeed = 9;
  sprint_->SetEnabled(false);
  EXPECT_EQ(Speed(), 9);
}

}  // namespace
