/*
 * Checks how a drag turns an object, first as pure arithmetic on Trackball::Axis, then through
 * whole frames with a mouse and with a finger. The frame tests feed pointer events to the input
 * module, step the engine and read the rotation of the object that carries the Trackball. Objects
 * start unrotated, so an ignored drag must leave the exact identity quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputModule.h"
#include "game/GameFixture.h"
#include "game/viewer/Trackball.h"
#include "support/EngineFixture.h"

namespace {
using game::Trackball;

constexpr glm::ivec2 kScreen{1280, 720};
constexpr glm::vec2 kCentre{640.0f, 360.0f};

TEST(TrackballAxisTest, TheAxisIsTheBallPointCrossTheDragAndZeroWhenTheDragHasNoTurn) {
  struct Case {
    const char* what;
    glm::vec2 pointer, delta;
    glm::ivec2 screen;
    glm::vec3 axis;
  };
  // At the centre the ball point is (0, 0, -1), towards the camera; crossed with the drag (2, 0,
  // 0) it gives (0, -2, 0). At the right edge the point is (1, 0, 0), parallel to the same drag,
  // so the product is zero.
  const Case cases[] = {
      {"right at the centre", kCentre, {2, 0}, kScreen, {0, -2, 0}},
      {"up at the centre", kCentre, {0, 2}, kScreen, {2, 0, 0}},
      {"along the ball's rim at the right edge", {1280, 360}, {2, 0}, kScreen, {0, 0, 0}},
      {"no movement", kCentre, {0, 0}, kScreen, {0, 0, 0}},
      {"a screen without pixels", kCentre, {2, 0}, {0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 axis = Trackball::Axis(c.pointer, c.delta, c.screen);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(axis[i], c.axis[i], 1e-5f);
  }
}

class TrackballTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>().main = true;
    ball_ = &engine::GameObject::Create("Block").AddComponent<Trackball>().transform();
    // Puts the pointer at the centre a frame early, so that a drag from there starts without a
    // jump.
    input_->MouseMove(kCentre);
    Step();
  }
  // Moves the pointer (pixels, origin bottom left) by `pixels` in one frame, right button held or not.
  void Drag(glm::vec2 from, glm::vec2 pixels, bool rightButton) {
    // The press gets a frame of its own at the starting point, and the movement follows in the
    // next one with the button still held.
    input_->MouseMove(from);
    input_->MouseButton(1, rightButton);
    Step();
    input_->MouseMove(from + pixels);
    Step();
    input_->MouseButton(1, false);
    Step();
  }
  engine::Transform* ball_ = nullptr;
};

TEST_F(TrackballTest, ARightDragToTheRightNearTheCentreTurnsTheFrontToTheRightAboutTheVerticalAxis) {
  Drag(kCentre, {20, 0}, true);                                     // 2 units of "Mouse X": 10 degrees
  const glm::vec3 front = ball_->Rotation() * glm::vec3(0, 0, -1);  // the face towards the camera
  // The front starts at (0, 0, -1), so a 10 degree turn to the right gives it x = sin 10° = 0.174.
  EXPECT_NEAR(front.x, std::sin(glm::radians(10.0f)), 1e-4f);
  EXPECT_NEAR(front.y, 0.0f, 1e-5f);
  // An unmoved up vector shows that the turn has no tilt or roll in it.
  EXPECT_NEAR(glm::length(ball_->Rotation() * glm::vec3(0, 1, 0) - glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(TrackballTest, DraggingWithoutTheRightButtonOrAlongTheRimTurnsNothing) {
  Drag(kCentre, {20, 0}, false);
  EXPECT_EQ(ball_->Rotation(), glm::quat(1, 0, 0, 0));
  // The drag ends at x = 1320 - 20 = 1300, outside the 1280 wide screen, so points beyond the rim
  // are covered too.
  Drag({1280, 360}, {20, 0}, true);
  const glm::quat q = ball_->Rotation();
  // A zero axis must not be normalised into NaN; checking this apart from the equality names that
  // failure clearly.
  EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  EXPECT_EQ(q, glm::quat(1, 0, 0, 0));
}

// On a phone there is no right button: a finger that lands in the middle band turns the block, one
// that lands on a side column (where the lists are) does not.
class PhoneTrackballTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    input_ = Engine().AddModule(
        std::make_unique<engine::InputModule>(engine::EngineOptions{.phone = true, .screenSize = kScreen}));
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>().main = true;
    ball_ = &engine::GameObject::Create("Block").AddComponent<Trackball>().transform();
    Step();
  }
  // Each touch phase gets its own frame, and the finger lifts where it last moved to, so the end
  // adds no movement.
  void Swipe(glm::vec2 from, glm::vec2 pixels) {
    input_->TouchEvent(1, engine::TouchPhase::Began, from);
    Step();
    input_->TouchEvent(1, engine::TouchPhase::Moved, from + pixels);
    Step();
    input_->TouchEvent(1, engine::TouchPhase::Ended, from + pixels);
    Step(2);
  }
  engine::InputModule* input_ = nullptr;
  engine::Transform* ball_ = nullptr;
};

TEST_F(PhoneTrackballTest, AFingerInTheMiddleTurnsTheBlockAndOneOnASideColumnDoesNot) {
  Swipe({100, 360}, {20, 0});
  EXPECT_EQ(ball_->Rotation(), glm::quat(1, 0, 0, 0));
  Swipe(kCentre, {20, 0});
  // The same 20 pixels turn the block by the same 10 degrees as a mouse drag.
  EXPECT_NEAR((ball_->Rotation() * glm::vec3(0, 0, -1)).x, std::sin(glm::radians(10.0f)), 1e-4f);
}

}  // namespace
