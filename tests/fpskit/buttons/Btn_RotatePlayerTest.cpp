/*
 * Checks the look rotation that the button publishes on the hub, from a finger's drag and from
 * mouse axes. The shared button fixture is used as it is, and its hub log holds the rotations
 * compared here.
 */
#include "fpskit/buttons/Btn_RotatePlayer.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"

namespace {
using button_test::ExpectNear;
using engine::TouchPhase;
using fpskit::Btn_RotatePlayer;

using Btn_RotatePlayerTest = button_test::ButtonFixture;

// A drag turns by its pixels over the divider scaled from a 960 × 640 screen; lifting stops.
TEST_F(Btn_RotatePlayerTest, ADragTurnsByPixelsScaledToTheScreen) {
  AddButton<Btn_RotatePlayer>();
  // The divider is 3 at 960 × 640 and grows per axis: at 1920 wide it is 6, so 30 pixels give 5.
  const struct {
    glm::ivec2 screen;
    glm::vec2 drag;
    glm::vec3 look;
  } cases[] = {
      {{1920, 1080}, {30, 0}, {5, 0, 0}},
      {{1920, 1080}, {0, 32}, {0, 32 / (3 * 1080 / 640.0f), 0}},
      {{960, 640}, {30, -12}, {10, -4, 0}},
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.screen);
    Tap({400, 300});
    // Drops what landing may have published, so the count below covers the drag's frame alone.
    hub_.rotation.clear();
    Touch(1, TouchPhase::Moved, glm::vec2(400, 300) + c.drag);
    Step();
    ASSERT_EQ(hub_.rotation.size(), 1u);
    ExpectNear(hub_.rotation.back(), c.look);
    Lift(glm::vec2(400, 300) + c.drag);
    ExpectNear(hub_.rotation.back(), {0, 0, 0});
  }
}

// The x result of 30 comes from an axis of 2 and the default sensitivity, while y is -1 times the
// 5 set here.
TEST_F(Btn_RotatePlayerTest, KeyboardModeTurnsWithTheMouseBySensitivity) {
  Btn_RotatePlayer& look = AddButton<Btn_RotatePlayer>();
  look.isComputerControlled = true;
  look.rotatePlayerBtn.mouseSensitivityY = 5;
  input_->SetAxis("Mouse X", 2);
  input_->SetAxis("Mouse Y", -1);
  Step();
  ASSERT_FALSE(hub_.rotation.empty());
  ExpectNear(hub_.rotation.back(), {30, -5, 0});
}

}  // namespace
