/*
 * Feeds raw key, mouse and touch events into an InputModule and checks what TouchControls and
 * Input then report through their static functions. Each test sends events, calls BeginFrame and
 * then reads, and press and release edges last for one frame. The desktop fixture expects
 * TouchControls to mirror ordinary input; the phone fixture adds a stick, a look area and key
 * buttons, and a finger gets its role where it lands and keeps it. The last test draws the overlay
 * inside a running engine. Touch positions count up from the bottom left, button rectangles down
 * from the top left.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchControls.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

constexpr glm::ivec2 kScreen{1000, 500};

class TouchControlsDesktop : public ::testing::Test {
 protected:
  InputModule input{EngineOptions{.screenSize = kScreen}};
};

TEST_F(TouchControlsDesktop, PassesThroughToInput) {
  EXPECT_FALSE(TouchControls::OnScreen());
  Input::SetCursorVisible(false);
  input.KeyDown(Key::D);
  input.KeyDown(Key::Space);
  input.KeyDown(Key::R);
  // The first move and frame set a starting point, so the second frame holds a known movement of
  // 20 pixels to the right. D, Space and R went down in that first frame, which is why Jump is
  // held below but no longer newly pressed.
  input.MouseMove({10, 10});
  input.BeginFrame();
  input.MouseMove({30, 10});
  input.TouchEvent(1, TouchPhase::Began, {100, 100});  // on the phone's stick, but this is no phone
  input.BeginFrame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), Input::GetAxis("Mouse X"));
  EXPECT_NE(TouchControls::GetAxis("Mouse X"), 0.0f);
  // The cursor setting counts without a new frame: the same 20 pixels now read as zero through
  // TouchControls and stay visible through Input.
  Input::SetCursorVisible(true);  // a free pointer presses the GUI and does not look around
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  EXPECT_NE(Input::GetAxis("Mouse X"), 0.0f);
  Input::SetCursorVisible(false);
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  EXPECT_FALSE(TouchControls::GetButtonDown("Jump"));
  EXPECT_TRUE(TouchControls::GetKey(Key::R));
  input.KeyUp(Key::R);
  input.MouseButton(0, true);
  input.BeginFrame();
  EXPECT_TRUE(TouchControls::GetKeyUp(Key::R));
  EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));
}

// Positions in the layout of a 1000 x 500 screen (origin bottom left).
constexpr glm::vec2 kStickCenter{150, 150};  // 0.3 of the shorter side
constexpr float kStickRadius = 90;           // 0.18 of the shorter side
// Inside the jump button but off its centre, which is at (920, 65).
constexpr glm::vec2 kJump{900, 100};
constexpr glm::vec2 kLook{700, 300};

class TouchControlsPhone : public ::testing::Test {
 protected:
  InputModule input{EngineOptions{.phone = true, .screenSize = kScreen}};
  void Frame() { input.BeginFrame(); }
  // The centre of a button, origin bottom left.
  static glm::vec2 CenterOf(const TouchPad::KeyButton& button, glm::vec2 screen) {
    // Pixels gives x, y, width and height with y counted down from the top, while touches count up
    // from the bottom, so y is flipped. The jump button's centre at (920, 65) therefore lies 435
    // pixels below the top of a 500 pixel screen.
    const glm::vec4 r = TouchPad::Pixels(button, screen);
    return {r.x + r.z / 2, screen.y - (r.y + r.w / 2)};
  }
  glm::vec2 ButtonCenter(Key key) const {
    for (const TouchPad::KeyButton& b : input.Pad().Buttons())
      if (b.key == key) return CenterOf(b, glm::vec2(kScreen));
    ADD_FAILURE() << "no button for " << KeyName(key);
    return {};
  }
};

TEST_F(TouchControlsPhone, LayoutIsConsistent) {
  EXPECT_TRUE(TouchControls::OnScreen());
  EXPECT_EQ(TouchPad::StickCenter(glm::vec2(kScreen)), kStickCenter);
  EXPECT_FLOAT_EQ(TouchPad::StickRadius(glm::vec2(kScreen)), kStickRadius);
  EXPECT_EQ(ButtonCenter(Key::Space), glm::vec2(920, 65));
  // Tall and wide screens are both tried, since the stick is sized by the shorter side. A finger
  // that lands on the rim has to be taken by the stick, so its four outermost points are checked.
  for (const glm::vec2 size : {glm::vec2(1000, 500), glm::vec2(480, 800), glm::vec2(2400, 1080)}) {
    const glm::vec2 c = TouchPad::StickCenter(size);
    const float r = TouchPad::StickRadius(size);
    for (const glm::vec2 edge : {c + glm::vec2(r, 0), c - glm::vec2(r, 0), c + glm::vec2(0, r), c - glm::vec2(0, r)})
      EXPECT_TRUE(TouchPad::InStickZone(edge, size)) << size.x << "x" << size.y;
  }
}

TEST_F(TouchControlsPhone, StickDrivesTheMovementAxes) {
  struct Case {
    glm::vec2 finger;
    float horizontal, vertical;
  };
  // Offsets are divided by the radius of 90 and cut to length 1: 45 pixels up gives 0.5, 270
  // pixels left gives -1, and (90, 90), about 127 long, gives 0.707 on both axes rather than 1 and
  // 1.
  const Case path[] = {
      {kStickCenter + glm::vec2(kStickRadius, 0), 1, 0},
      {kStickCenter + glm::vec2(0, kStickRadius / 2), 0, 0.5f},
      {kStickCenter - glm::vec2(kStickRadius * 3, 0), -1, 0},  // beyond the rim: full tilt, no more
      {kStickCenter + glm::vec2(kStickRadius, kStickRadius), 0.70710677f, 0.70710677f},
  };
  // The touch must begin on the stick to own it; later moves may leave the stick zone, and even
  // the screen, without losing it.
  input.TouchEvent(2, TouchPhase::Began, path[0].finger);
  for (const Case& c : path) {
    input.TouchEvent(2, TouchPhase::Moved, c.finger);
    Frame();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), c.horizontal) << c.finger.x << "," << c.finger.y;
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), c.vertical) << c.finger.x << "," << c.finger.y;
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  }
  input.KeyDown(Key::D);  // the keyboard adds, within -1..1
  Frame();
  // The finger still rests on the diagonal, so stick and key would add up to about 1.71 without
  // the limit.
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
  input.KeyUp(Key::D);
  input.TouchEvent(2, TouchPhase::Ended, kStickCenter);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsPhone, KeyButtonsPressTheirKeysOnce) {
  TouchControls::AddKeyButton(Key::R, "Place");
  TouchControls::AddKeyButton(Key::Escape, "Pause");
  TouchControls::AddKeyButton(Key::R, "Build");  // relabels, no second button
  // The jump button is there from the start, so two new keys make three buttons, and R, added
  // first, sits at index 1.
  ASSERT_EQ(input.Pad().Buttons().size(), 3u);
  EXPECT_EQ(input.Pad().Buttons()[1].label, "Build");

  input.TouchEvent(5, TouchPhase::Began, ButtonCenter(Key::R));
  Frame();
  EXPECT_TRUE(TouchControls::GetKeyDown(Key::R));
  EXPECT_TRUE(TouchControls::GetKey(Key::R));
  Frame();
  EXPECT_FALSE(TouchControls::GetKeyDown(Key::R));
  EXPECT_TRUE(TouchControls::GetKey(Key::R));
  input.TouchEvent(5, TouchPhase::Moved, kLook);  // sliding off keeps the press
  Frame();
  EXPECT_TRUE(TouchControls::GetKey(Key::R));
  // The finger now lies in the look area but keeps the role it got on landing, so it does not turn
  // the view.
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  input.TouchEvent(5, TouchPhase::Ended, kLook);
  Frame();
  EXPECT_TRUE(TouchControls::GetKeyUp(Key::R));
  EXPECT_FALSE(TouchControls::GetKey(Key::R));

  // The platform keyboard sees on-screen keys too (pause reads Escape there).
  input.TouchEvent(6, TouchPhase::Began, ButtonCenter(Key::Escape));
  input.TouchEvent(7, TouchPhase::Began, kJump);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  input.TouchEvent(6, TouchPhase::Ended, ButtonCenter(Key::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  EXPECT_FALSE(TouchControls::GetButtonDown("Jump"));

  TouchControls::RemoveKeyButton(Key::Escape);
  input.TouchEvent(8, TouchPhase::Began, ButtonCenter(Key::R));
  Frame();
  EXPECT_TRUE(TouchControls::GetKeyDown(Key::R));
  EXPECT_EQ(input.Pad().Buttons().size(), 2u);
}

TEST_F(TouchControlsPhone, AButtonIsHeldWhileAnyFingerOnItIsDownOrUntilItGoes) {
  TouchControls::AddKeyButton(Key::R, "Place");
  input.TouchEvent(1, TouchPhase::Began, ButtonCenter(Key::R));
  // Two fingers share one button: the lift of the first must give neither a release nor a gap, and
  // the key goes up with the second.
  input.TouchEvent(2, TouchPhase::Began, ButtonCenter(Key::R));
  Frame();
  input.TouchEvent(1, TouchPhase::Ended, ButtonCenter(Key::R));
  Frame();
  EXPECT_TRUE(TouchControls::GetKey(Key::R));
  EXPECT_FALSE(TouchControls::GetKeyUp(Key::R));
  input.TouchEvent(2, TouchPhase::Ended, ButtonCenter(Key::R));
  Frame();
  EXPECT_TRUE(TouchControls::GetKeyUp(Key::R));

  input.TouchEvent(3, TouchPhase::Began, ButtonCenter(Key::R));
  Frame();
  ASSERT_TRUE(TouchControls::GetKey(Key::R));
  // Finger 3 is still down here, so the removal itself has to release the key; otherwise R would
  // stay held with no button left to show it.
  TouchControls::RemoveKeyButton(Key::R);
  Frame();
  EXPECT_TRUE(TouchControls::GetKeyUp(Key::R));
}

// A scene with a jump button of its own takes the pad's away; added back, it returns to its corner.
TEST_F(TouchControlsPhone, TheJumpButtonCanGoAndComesBackToItsCorner) {
  TouchControls::RemoveKeyButton(Key::Space);
  input.TouchEvent(1, TouchPhase::Began, kJump);
  Frame();
  EXPECT_FALSE(TouchControls::GetButton("Jump"));
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  input.TouchEvent(1, TouchPhase::Ended, kJump);
  Frame();
  // R is added before Space, while the corner is empty, so a layout that went by the order of
  // adding would give it the jump button's place.
  TouchControls::AddKeyButton(Key::R, "Place");
  TouchControls::AddKeyButton(Key::Space, "Jump");
  input.TouchEvent(2, TouchPhase::Began, kJump);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  EXPECT_EQ(ButtonCenter(Key::Space), glm::vec2(920, 65));
  EXPECT_NE(ButtonCenter(Key::R), ButtonCenter(Key::Space)) << "Place keeps the first slot above the corner";
}

TEST_F(TouchControlsPhone, LookFingerTurnsAndKeepsItsRoleOverTheStick) {
  input.TouchEvent(1, TouchPhase::Began, kLook);
  Frame();
  input.TouchEvent(1, TouchPhase::Moved, kLook + glm::vec2(20, -10));
  Frame();
  // Look is measured in screen heights: 20 pixels are 20 / 500 = 0.04 of the height, times the
  // constant. Up is positive, so the 10 pixels down give a negative Mouse Y.
  const float perPixel = TouchControls::kLookPerScreenHeight / kScreen.y;
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 20 * perPixel);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), -10 * perPixel);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  input.TouchEvent(1, TouchPhase::Moved, kStickCenter);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_LT(TouchControls::GetAxis("Mouse X"), 0.0f);

  // A scripted look axis still counts on a phone.
  input.SetAxis("Mouse Y", 1.5f);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Mouse Y"), 1.5f);
}

TEST_F(TouchControlsPhone, MouseActsAsOneFingerButIsNoFireButton) {
  input.MouseMove(kStickCenter + glm::vec2(kStickRadius, 0));
  input.MouseButton(0, true);
  Frame();
  // The held mouse button drives the stick like a finger, and Input still reports the raw button.
  // Fire1 stays off, or else a drag on the stick would also fire.
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(TouchControls::GetButton("Fire1"));
  input.MouseMove(kStickCenter - glm::vec2(0, kStickRadius));
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);
  input.MouseButton(0, false);
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

  input.MouseMove(kJump);
  input.MouseButton(0, true);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
}

TEST_F(TouchControlsPhone, HiddenControlsTakeNoFingers) {
  input.TouchEvent(1, TouchPhase::Began, kJump);
  Frame();
  ASSERT_TRUE(TouchControls::GetButton("Jump"));
  // Finger 1 is still on the button. Hiding has to release what it holds, or Jump would stay
  // pressed with nothing on the screen.
  TouchControls::SetShown(false);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonUp("Jump"));
  input.TouchEvent(2, TouchPhase::Began, kStickCenter + glm::vec2(kStickRadius, 0));
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  TouchControls::SetShown(true);
  input.TouchEvent(3, TouchPhase::Began, kJump);
  Frame();
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
}

TEST_F(TouchControlsPhone, ButtonsFollowTheScreenSize) {
  TouchControls::AddKeyButton(Key::E, "Inventory");
  for (const glm::ivec2 size : {glm::ivec2(1000, 500), glm::ivec2(2400, 1080), glm::ivec2(600, 1000)}) {
    input.SetScreenSize(size);
    // This is the button added last. Its place in pixels comes from CenterOf, which must be given
    // the same size as SetScreenSize or the touch would miss.
    const TouchPad::KeyButton button = input.Pad().Buttons().back();
    input.TouchEvent(1, TouchPhase::Began, CenterOf(button, glm::vec2(size)));
    Frame();
    EXPECT_TRUE(TouchControls::GetKeyDown(Key::E)) << size.x << "x" << size.y;
    input.TouchEvent(1, TouchPhase::Ended, CenterOf(button, glm::vec2(size)));
    // Ends the touch before the next size, so that finger 1 can begin again and GetKeyDown sees a
    // fresh press.
    Frame();
  }
}

TEST_F(TouchControlsPhone, ButtonsKeepTheirShapeAndRoomOnEveryScreen) {
  for (Key key : {Key::T, Key::R, Key::E, Key::Escape, Key::P}) TouchControls::AddKeyButton(key, "Label");
  const auto overlap = [](glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  std::vector<float> aspects;
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(400, 700), glm::vec2(320, 480), glm::vec2(480, 320)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    const float stickRadius = TouchPad::StickRadius(screen);
    const glm::vec2 stick = TouchPad::StickCenter(screen);
    // The square around the stick, turned to the top-left origin of the button rectangles. On a
    // 1000 x 500 screen it would be (60, 260, 180, 180), as 500 - 150 - 90 = 260.
    const glm::vec4 stickBox{stick.x - stickRadius, screen.y - stick.y - stickRadius, 2 * stickRadius, 2 * stickRadius};
    const auto& buttons = input.Pad().Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const glm::vec4 r = TouchPad::Pixels(buttons[i], screen);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.x && r.y + r.w <= screen.y) << "on the screen: " << i;
      EXPECT_FALSE(overlap(r, stickBox)) << "clear of the stick: " << i;
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(overlap(r, TouchPad::Pixels(buttons[j], screen))) << "buttons " << i << " and " << j;
    }
    const glm::vec4 slot = TouchPad::Pixels(buttons.back(), screen);
    aspects.push_back(slot.z / slot.w);
    const glm::vec4 bounds = input.Pad().ButtonBounds(screen);
    for (const TouchPad::KeyButton& b : buttons) {
      const glm::vec4 r = TouchPad::Pixels(b, screen);
      EXPECT_TRUE(r.x >= bounds.x && r.y >= bounds.y && r.x + r.z <= bounds.x + bounds.z &&
                  r.y + r.w <= bounds.y + bounds.w);
    }
  }
  for (const float aspect : aspects) EXPECT_FLOAT_EQ(aspect, aspects.front()) << "the same shape in either orientation";
  input.Pad().SetShown(false);
  EXPECT_EQ(input.Pad().ButtonBounds(glm::vec2(kScreen)), glm::vec4(0.0f));
}

TEST_F(TouchControlsPhone, WithoutTheMovementControlsOnlyTheButtonsTakeFingers) {
  TouchControls::SetMovementShown(false);
  input.TouchEvent(1, TouchPhase::Began, kStickCenter + glm::vec2(kStickRadius, 0));
  input.TouchEvent(2, TouchPhase::Began, kLook);
  input.TouchEvent(3, TouchPhase::Began, kJump);
  Frame();
  // A look finger turns the view by moving, so the zero below means something only after this
  // drag.
  input.TouchEvent(2, TouchPhase::Moved, kLook + glm::vec2(30, 0));
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  TouchControls::SetMovementShown(true);
  input.TouchEvent(4, TouchPhase::Began, kStickCenter + glm::vec2(kStickRadius, 0));
  Frame();
  EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 1.0f);
}

class TouchControlsOverlay : public testing_support::EngineFixture {};

// The overlay draws through the GUI while fingers hold the stick and a button.
TEST_F(TouchControlsOverlay, DrawsOnAPhoneFrameAfterFrame) {
  auto* input = Engine().AddModule(std::make_unique<InputModule>(EngineOptions{.phone = true, .screenSize = kScreen}));
  auto* gui = Engine().AddModule(std::make_unique<GuiModule>());
  gui->AddOverlay(TouchControls::DrawOverlay);
  TouchControls::AddKeyButton(Key::E, "Inventory");
  // Set up before the first drawn frame, so that a warning or error logged while drawing fails the
  // test.
  LogCapture log;
  input->TouchEvent(1, TouchPhase::Began, kStickCenter + glm::vec2(30, 0));
  input->TouchEvent(2, TouchPhase::Began, kJump);
  Step(3);
  EXPECT_TRUE(TouchControls::GetButton("Jump"));
  // The overlay stays registered while the controls are hidden, so this frame runs that path too.
  TouchControls::SetShown(false);
  Step();
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
