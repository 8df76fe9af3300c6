#include "fpskit/buttons/Btn_DPad.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "engine/core/Log.h"

namespace {
using button_test::ExpectNear;
using engine::TouchPhase;
using fpskit::Btn_DPad;
using fpskit::FPS_Input;

// A pad of radius 100 with a knob that is hidden until a thumb lands.
class Btn_DPadTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    knob_ = &engine::GameObject::Create("Knob");
    knob_->SetActive(false);
    pad_ = &AddButton<Btn_DPad>("Pad");
    pad_->dPadBtn.joystickGraphic = &knob_->transform();
    pad_->dPadBtn.radiusForDPad = 100;
  }
  engine::GameObject* knob_ = nullptr;
  Btn_DPad* pad_ = nullptr;
};

// The thumb's offset from where it landed, in pad radii and clamped, is the movement.
TEST_F(Btn_DPadTest, TheThumbsOffsetFromWhereItLandedIsTheMovement) {
  const struct {
    glm::vec2 held;
    glm::vec3 movement;
  } cases[] = {
      {{600, 150}, {1, 0, -0.5f}},
      {{550, 200}, {0.5f, 0, 0}},
      {{250, 380}, {-1, 0, 1}},
      {{500, 200}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Tap({500, 200});
    EXPECT_TRUE(knob_->ActiveSelf());
    EXPECT_EQ(pad_->btnInfo.fingerId, 1);
    Touch(1, TouchPhase::Moved, c.held);
    Step();
    ASSERT_FALSE(hub_.movement.empty());
    ExpectNear(hub_.movement.back(), c.movement);
    ExpectNear(knob_->transform().Position(), guiCam_->ScreenPointToWorldPoint({c.held, 50}));

    Lift(c.held);
    ExpectNear(hub_.movement.back(), {0, 0, 0});
    EXPECT_FALSE(knob_->ActiveSelf());
    EXPECT_EQ(pad_->btnInfo.fingerId, FPS_Input::kNoFinger);
  }
}

// A pad disabled under the thumb lets go instead of leaving the character walking.
TEST_F(Btn_DPadTest, DisablingAHeldPadStopsTheMovement) {
  Tap({500, 200});
  Touch(1, TouchPhase::Moved, {600, 200});
  Step();
  ExpectNear(hub_.movement.back(), {1, 0, 0});
  pad_->SetEnabled(false);
  ExpectNear(hub_.movement.back(), {0, 0, 0});
  EXPECT_FALSE(knob_->ActiveSelf());

  Step();  // the finger still rests, but no longer on a listed button
  ExpectNear(hub_.movement.back(), {0, 0, 0});
  pad_->SetEnabled(true);
  Lift({600, 200});
  Tap({500, 200}, 2);  // the pad takes a new thumb
  EXPECT_EQ(pad_->btnInfo.fingerId, 2);
}

// A pad without a radius says so and moves nothing, rather than publishing 0 / 0 for a resting thumb.
TEST_F(Btn_DPadTest, APadWithoutARadiusMovesNothing) {
  for (const float radius : {0.0f, -50.0f}) {
    pad_->dPadBtn.radiusForDPad = radius;
    engine::LogCapture log;
    hub_.movement.clear();
    Tap({500, 200});
    Step();
    Touch(1, TouchPhase::Moved, {600, 150});
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "radiusForDPad")) << radius;
    for (const glm::vec3& published : hub_.movement) ExpectNear(published, {0, 0, 0});
    Lift({600, 150});
  }
}

// Off the phone the axes are published every frame, zero included.
TEST_F(Btn_DPadTest, KeyboardModePublishesTheAxesEveryFrame) {
  pad_->isComputerControlled = true;
  hub_.movement.clear();
  Step(2);
  EXPECT_EQ(hub_.movement, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}}));
  input_->SetAxis("Horizontal", -1);
  input_->SetAxis("Vertical", 0.5f);
  Step();
  ExpectNear(hub_.movement.back(), {-1, 0, 0.5f});
  ExpectNear(pad_->inputVec, {-1, 0, 0.5f});
}

}  // namespace
