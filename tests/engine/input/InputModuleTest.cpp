/*
 * Feeds keys, mouse, fingers and SDL events to an input module and checks what the static Input
 * queries then report. Events collect between frames, and BeginFrame() turns them into the state
 * that tests read, so the pattern is feed, frame, check. Input finds its module through
 * InputModule::Current(), so one module is alive during a test and the test of the empty case
 * creates none. State such as held keys, set axes and touches lasts from frame to frame, and later
 * steps in a test build on earlier ones.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// Round numbers keep conversions easy to follow: a finger at (0.25, 0.25) from the top left
// becomes x = 0.25 * 800 = 200 and y = 0.75 * 600 = 450.
constexpr glm::ivec2 kScreen{800, 600};

// googletest builds a new fixture for each test, so held keys, set axes and touches do not leak
// from one test into the next.
class InputModuleTest : public ::testing::Test {
 protected:
  InputModule input{EngineOptions{.screenSize = kScreen}};
  void Frame() { input.BeginFrame(); }
  // Null when no current touch has the id. The pointer leads into the list behind
  // Input::Touches(), so tests look the finger up again after a frame and do not keep it.
  const Touch* Finger(int id) const {
    for (const Touch& t : Input::Touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
};

// One row of a press table. The read functions below return the same type with feed left empty, so
// expected and actual results compare field by field.
struct PressStep {
  std::vector<bool> feed;  // presses (true) and releases fed before the frame
  bool down, held, up;
};

// The same went-down / held / went-up sequence for a key and for a mouse button.
TEST_F(InputModuleTest, PressesGoDownHoldAndGoUpOverFrames) {
  // Rows depend on their order, because each starts from the state the row before left. Down and
  // up mark a change of state, which is why the repeated press in the third row reports held but
  // not down.
  const std::vector<PressStep> steps = {
      {{true}, true, true, false},     // press
      {{}, false, true, false},        // still held
      {{true}, false, true, false},    // a second press of a held key changes nothing
      {{false}, false, false, true},   // release
      {{}, false, false, false},       // idle
      {{false}, false, false, false},  // a release of a free key changes nothing
  };
  // Pairs a way to press with a way to read back, so one table covers both kinds of input.
  struct Device {
    const char* name;
    std::function<void(bool)> feed;
    std::function<PressStep()> read;
  };
  const Device devices[] = {
      {"key", [&](bool d) { d ? input.KeyDown(Key::W) : input.KeyUp(Key::W); },
       [] {
         return PressStep{{}, Input::GetKeyDown(Key::W), Input::GetKey(Key::W), Input::GetKeyUp(Key::W)};
       }},
      {"mouse", [&](bool d) { input.MouseButton(1, d); },
       [] {
         return PressStep{{}, Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)};
       }},
  };
  // Both devices share one module. The table ends with everything released, and the key and the
  // button are tracked apart, so the second run starts clean.
  for (const Device& device : devices)
    for (size_t i = 0; i < steps.size(); ++i) {
      // An empty feed still gets its frame, which is what ends the one-frame down and up states.
      for (bool press : steps[i].feed) device.feed(press);
      Frame();
      const PressStep got = device.read();
      EXPECT_EQ(got.down, steps[i].down) << device.name << " step " << i;
      EXPECT_EQ(got.held, steps[i].held) << device.name << " step " << i;
      EXPECT_EQ(got.up, steps[i].up) << device.name << " step " << i;
    }
  // Neighbours of what was pressed stay untouched, and button 3, which was never fed, reads as not
  // held.
  EXPECT_FALSE(Input::GetKey(Key::S));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(3));
}

// A press released within its frame: held for a physics step's length of real time (0.02 s), so a
// physics step sees it too, whatever the time scale; then up.
class ShortPressTest : public testing_support::EngineFixture {};

// A frame is about 0.0167 s, shorter than 0.02 s, so the press must stay held through a second
// frame. Two frames make about 0.033 s, so the third reports the release. At scale 0.0001 a hold
// counted in scaled time would still be running in the third frame.
TEST_F(ShortPressTest, AKeyOrButtonReleasedInItsFrameIsHeldForAPhysicsStepsLength) {
  // The engine owns the module and runs its frames from Step(), so this test does not call
  // BeginFrame() itself.
  auto* input = Engine().AddModule(std::make_unique<InputModule>(EngineOptions{.screenSize = kScreen}));
  for (const float timeScale : {1.0f, 0.0001f}) {
    Time::SetScale(timeScale);
    input->KeyDown(Key::W);
    input->KeyUp(Key::W);
    input->MouseButton(1, true);
    input->MouseButton(1, false);
    // Only the expected values are used here; feed stays empty because the whole press happens
    // before the first frame. The last row leaves all released for the next time scale.
    const PressStep frames[] = {{{}, true, true, false}, {{}, false, true, false}, {{}, false, false, true}};
    for (size_t i = 0; i < std::size(frames); ++i) {
      Step();  // 1/60 s
      EXPECT_EQ(Input::GetKeyDown(Key::W), frames[i].down) << timeScale << " frame " << i;
      EXPECT_EQ(Input::GetKey(Key::W), frames[i].held) << timeScale << " frame " << i;
      EXPECT_EQ(Input::GetKeyUp(Key::W), frames[i].up) << timeScale << " frame " << i;
      EXPECT_EQ(Input::GetMouseButton(1), frames[i].held) << timeScale << " frame " << i;
    }
  }
}

// Each direction has a letter key and an arrow key. Two keys for the same side count once (A and
// Left give -1, not -2), and opposite sides cancel to 0, even when one is a letter and the other
// an arrow.
TEST_F(InputModuleTest, AxesFollowTheirKeys) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::Left}, -1, 0},
      {{Key::A, Key::D}, 0, 0},
      {{Key::A, Key::Left}, -1, 0},
      {{Key::W, Key::D}, 1, 1},
      {{Key::Down}, 0, -1},
      {{Key::S, Key::Up}, 0, 0},
  };
  for (const Case& c : cases) {
    for (Key k : c.held) input.KeyDown(k);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << ::testing::PrintToString(c.held.size());
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    // The releases need a frame of their own to take effect; without it the keys of this case
    // would still count in the next.
    for (Key k : c.held) input.KeyUp(k);
    Frame();
  }
}

// A named button is on while any of its inputs is on. Fire1 shows this: the mouse button lifts in
// the same frame as Left Ctrl goes down, and the name stays held.
TEST_F(InputModuleTest, NamedButtonsReadTheirKeysAndMouse) {
  input.KeyDown(Key::Space);
  input.MouseButton(0, true);
  input.KeyDown(Key::Q);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonDown("Switch Weapon"));
  EXPECT_FALSE(Input::GetButton("Crouch"));
  input.KeyUp(Key::Space);
  input.MouseButton(0, false);
  input.KeyDown(Key::LeftCtrl);
  input.KeyDown(Key::C);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire1"));  // Left Ctrl now
  EXPECT_TRUE(Input::GetButtonDown("Crouch"));
  // Q is still held from the first frame, but it went down then and not in this one.
  EXPECT_FALSE(Input::GetButtonDown("Switch Weapon"));
}

// The warning is given per name, not per call: three lookups with two different names make two
// warnings.
TEST_F(InputModuleTest, UnknownNamesWarnOnceAndReadAsNothing) {
  // Has to exist before the lookups, since it counts the warnings logged while it is alive.
  LogCapture log;
  Frame();
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_FALSE(Input::GetButton("Fire9"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sideways"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fire9"));
}

TEST_F(InputModuleTest, MouseAxesArePointerMovementOfTheFrame) {
  // The first frame only sets the starting point, so that the next one measures movement from
  // (100, 100).
  input.MouseMove({100, 100});
  Frame();
  input.MouseMove({130, 90});
  input.MouseMove({150, 80});
  Frame();
  EXPECT_EQ(Input::MousePosition(), glm::vec2(150, 80));
  // All moves of a frame add up: from (100, 100) by way of (130, 90) to (150, 80) is (50, -20).
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(50, -20));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 50 * InputModule::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputModule::kMouseAxisPerPixel);
  // A frame without moves clears the movement but keeps the position.
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(150, 80));
}

// A set value takes the place of the pointer movement and, unlike it, is not cleared by a frame.
// It also works for a name with no keys behind it, such as Throttle.
TEST_F(InputModuleTest, ASetAxisHoldsUntilSetToZero) {
  input.SetAxis("Mouse X", 2.5f);
  input.SetAxis("Throttle", -0.5f);
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 2.5f) << i;
    EXPECT_EQ(Input::GetAxis("Throttle"), -0.5f) << i;
  }
  // Zero lifts the override and does not pin the axis at 0: the 10 pixels moved from the starting
  // point (0, 0) show through again, and HeldAxis() has no value for the name. Other set axes keep
  // theirs.
  input.SetAxis("Mouse X", 0.0f);
  input.MouseMove({10, 0});
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10 * InputModule::kMouseAxisPerPixel);
  EXPECT_EQ(input.HeldAxis("Mouse X"), std::nullopt);
  EXPECT_EQ(input.HeldAxis("Throttle"), -0.5f);
}

TEST_F(InputModuleTest, TouchesGoThroughTheirPhases) {
  input.TouchEvent(3, TouchPhase::Began, {100, 200});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
  EXPECT_EQ(Finger(3)->position, glm::vec2(100, 200));
  EXPECT_EQ(Finger(3)->deltaPosition, glm::vec2(0));

  // Nobody reports a resting finger, so the module itself must turn Began into Stationary when a
  // frame brings no event for it.
  Frame();
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);

  // Several moves in one frame merge into one phase, with the delta taken from the last frame's
  // position: (120, 190) - (100, 200) = (20, -10).
  input.TouchEvent(3, TouchPhase::Moved, {110, 200});
  input.TouchEvent(3, TouchPhase::Moved, {120, 190});
  Frame();
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
  EXPECT_EQ(Finger(3)->deltaPosition, glm::vec2(20, -10));

  input.TouchEvent(3, TouchPhase::Moved, {120, 190});  // no actual movement
  Frame();
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
  EXPECT_EQ(Finger(3)->deltaPosition, glm::vec2(0));

  // A lifted finger stays listed for one more frame, so that scripts can see Ended and its last
  // movement, here 125 - 120 = 5 pixels. The frame after drops it.
  input.TouchEvent(3, TouchPhase::Ended, {125, 190});
  Frame();
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
  EXPECT_EQ(Finger(3)->deltaPosition, glm::vec2(5, 0));

  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputModuleTest, EveryTouchIsSeenBeganAndEndedInTurn) {
  // Down and up within one frame, then a second landing of the same finger in the frame it lifts.
  input.TouchEvent(1, TouchPhase::Began, {10, 10});
  input.TouchEvent(1, TouchPhase::Ended, {12, 10});
  input.TouchEvent(1, TouchPhase::Began, {50, 50});
  input.TouchEvent(2, TouchPhase::Began, {70, 70});
  input.TouchEvent(2, TouchPhase::Canceled, {70, 70});
  // A finger shows at most one of these phase changes per frame, and the rest wait. Finger 1 needs
  // three frames for Began, Ended and Began; finger 2 needs two. By the fourth frame nothing waits
  // and the second landing rests.
  const std::vector<std::vector<std::pair<TouchPhase, glm::vec2>>> expected = {
      {{TouchPhase::Began, {10, 10}}, {TouchPhase::Began, {70, 70}}},
      {{TouchPhase::Ended, {12, 10}}, {TouchPhase::Canceled, {70, 70}}},
      {{TouchPhase::Began, {50, 50}}},
      {{TouchPhase::Stationary, {50, 50}}},
  };
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    Frame();
    // Stops the test on a wrong count, because the loop below indexes the list by the expected
    // size.
    ASSERT_EQ(Input::Touches().size(), expected[frame].size()) << "frame " << frame;
    for (size_t i = 0; i < expected[frame].size(); ++i) {
      EXPECT_EQ(Input::Touches()[i].phase, expected[frame][i].first) << "frame " << frame << " touch " << i;
      EXPECT_EQ(Input::Touches()[i].position, expected[frame][i].second) << "frame " << frame << " touch " << i;
    }
  }
}

TEST_F(InputModuleTest, StrayFingerEventsAreTolerated) {
  input.TouchEvent(7, TouchPhase::Ended, {1, 1});  // lift of a finger never seen: ignored
  input.TouchEvent(8, TouchPhase::Moved, {5, 5});  // movement of one never seen: it lands
  Frame();
  // The single touch is finger 8; the lift of finger 7 must not add one.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Finger(8)->phase, TouchPhase::Began);
}

TEST_F(InputModuleTest, FingersKeepTheirOwnTouchWhileOthersLift) {
  // Fingers 0, 10, 20, 30, 40 and 50 start at x = 0 to 5, so a position that ends up with the
  // wrong finger is noticed.
  for (int id = 0; id < 6; ++id) input.TouchEvent(id * 10, TouchPhase::Began, {id, 0});
  Frame();
  input.TouchEvent(10, TouchPhase::Ended, {1, 0});
  input.TouchEvent(30, TouchPhase::Canceled, {3, 0});
  // The first of these frames shows fingers 10 and 30 as lifted, the second removes them from the
  // list.
  Frame();
  Frame();
  for (const int id : {0, 40, 50}) input.TouchEvent(id, TouchPhase::Moved, {id / 10, 7});
  input.TouchEvent(30, TouchPhase::Moved, {3, 9});  // lifted: lands again as a new touch
  Frame();
  std::vector<std::pair<int, glm::vec2>> seen;
  for (const Touch& t : Input::Touches()) seen.emplace_back(t.fingerId, t.position);
  // The remaining touches keep their order and close the gaps. Finger 30 comes last, not in its
  // old place, because its return is a new touch.
  const std::vector<std::pair<int, glm::vec2>> expected = {
      {0, {0, 7}}, {20, {2, 0}}, {40, {4, 7}}, {50, {5, 7}}, {30, {3, 9}}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Finger(20)->phase, TouchPhase::Stationary);
  EXPECT_EQ(Finger(40)->phase, TouchPhase::Moved);
  EXPECT_EQ(Finger(30)->phase, TouchPhase::Began);
}

TEST_F(InputModuleTest, EventsArriveInOrderWithThePointerOfTheirTime) {
  // Pressed a frame early, so that its release below is the only event of button 1 in the frame
  // under test.
  input.MouseButton(1, true);
  Frame();
  input.MouseMove({10, 20});
  input.MouseButton(0, true);
  input.KeyDown(Key::E);
  input.MouseMove({30, 40});
  input.MouseButton(1, false);
  input.Scroll({0, -2});
  Frame();
  using T = InputEvent::Type;
  const std::vector<InputEvent>& events = Input::Events();
  // Six calls make four events: pointer moves are not listed, they only set the position that
  // later events carry. Hence the press has (10, 20) and the release (30, 40).
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, T::MouseDown);
  EXPECT_EQ(events[0].position, glm::vec2(10, 20));
  EXPECT_EQ(events[1].type, T::KeyDown);
  EXPECT_EQ(events[1].key, Key::E);
  EXPECT_EQ(events[2].type, T::MouseUp);
  EXPECT_EQ(events[2].button, 1);
  EXPECT_EQ(events[2].position, glm::vec2(30, 40));
  EXPECT_EQ(events[3].type, T::Scroll);
  EXPECT_EQ(events[3].scroll, glm::vec2(0, -2));
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, -2));
  // The list belongs to one frame and is empty again when nothing new arrives.
  Frame();
  EXPECT_TRUE(Input::Events().empty());
}

// SDL_Event is a union, so this and the two helpers below fill only the member that goes with the
// type.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

// `which` names the mouse; SDL uses SDL_TOUCH_MOUSEID there for mouse events it makes out of
// touches.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike mouse positions, which are in pixels.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(InputModuleTest, SdlEventsBecomeInput) {
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL));
  // SDL numbers the right button 3; here it must arrive as button 1.
  input.HandleSdlEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 100));
  input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::LeftCtrl));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(200, kScreen.y - 100));  // origin moved to the bottom left
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Finger(42)->position, glm::vec2(200, 450));

  // Key repeats are not presses; a resize changes later conversions.
  input.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL, true));
  input.HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_LCTRL));
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1000;
  resize.window.data2 = 500;
  // Sent ahead of the motion and the finger, which must already use the new height: the pointer's
  // y becomes 500 - 50 = 450, and the finger lands on (0.5 * 1000, 1.0 * 500).
  input.HandleSdlEvent(resize);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 50;
  motion.motion.xrel = 4;
  motion.motion.yrel = 6;
  input.HandleSdlEvent(motion);
  input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 42, 0.5f, 0.0f));
  // SDL_MOUSE_TOUCHID marks a touch that SDL made out of the mouse. It is dropped, so the count
  // below stays at one, the lifting finger 42.
  SDL_Event mouseCopy = FingerEvent(SDL_FINGERDOWN, 43, 0.5f, 0.5f);
  mouseCopy.tfinger.touchId = SDL_MOUSE_TOUCHID;
  input.HandleSdlEvent(mouseCopy);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::LeftCtrl));
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(1000, 500));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(300, 450));
  // The difference of positions would be far larger than (4, -6), so this shows that xrel and yrel
  // are used.
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(4, -6));  // relative motion as reported, y up
  EXPECT_EQ(Finger(42)->phase, TouchPhase::Ended);
  EXPECT_EQ(Finger(42)->position, glm::vec2(500, 500));
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputModuleTest, LosingTheFocusOrGoingToTheBackgroundIsReportedForOneFrame) {
  struct Case {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    bool lost;
  };
  const Case cases[] = {
      {"the window loses the focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
      {"the app is going to the background", SDL_APP_WILLENTERBACKGROUND, 0, true},
      {"the window gains the focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {"the window is moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
  };
  // All cases share one module, which works because the second frame of each case ends the report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.windowEvent;
    input.HandleSdlEvent(e);
    EXPECT_FALSE(Input::FocusLost()) << "not before the frame it arrives in";
    Frame();
    EXPECT_EQ(Input::FocusLost(), c.lost);
    Frame();
    EXPECT_FALSE(Input::FocusLost()) << "and only in that frame";
  }
}

// With the phone option the left button acts as a finger: press, drag and release become Began,
// Moved and Ended. The option is given at construction, so the test builds its own module instead
// of using the fixture.
TEST(InputPhone, MouseIsOneFingerButSdlTouchCopiesAreNot) {
  InputModule input(EngineOptions{.phone = true, .screenSize = kScreen});
  input.MouseMove({100, 100});
  input.MouseButton(0, true);
  input.BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Touches()[0].fingerId, InputModule::kMouseFingerId);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  input.MouseMove({120, 100});
  input.BeginFrame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::Touches()[0].deltaPosition, glm::vec2(20, 0));
  input.MouseButton(0, false);
  input.BeginFrame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  input.MouseMove({300, 300});  // moving with the button up touches nothing
  input.BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // SDL sends such a button event beside the real finger event. It still counts as a mouse press,
  // but making a finger of it too would turn one tap into two touches.
  input.HandleSdlEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

// Uses no fixture on purpose: the queries must give neutral answers while no module exists, and a
// cursor request is dropped.
TEST(InputWithoutModule, ReportsNothing) {
  EXPECT_EQ(InputModule::Current(), nullptr);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::Events().empty());
  Input::SetCursorLocked(true);
  EXPECT_FALSE(Input::CursorLocked());
}

TEST_F(InputModuleTest, CursorStateIsKeptForTheWindow) {
  // The cursor starts visible, and the setters show in the getters at once, without a frame in
  // between.
  EXPECT_TRUE(Input::CursorVisible());
  Input::SetCursorVisible(false);
  Input::SetCursorLocked(true);
  EXPECT_FALSE(Input::CursorVisible());
  EXPECT_TRUE(Input::CursorLocked());
  input.ApplyCursorState();  // without SDL video: nothing to apply, and no failure
}

}  // namespace
}  // namespace engine
