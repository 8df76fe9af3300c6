/*
 * Plays the game's pause logic through keys, focus loss and mouse clicks, and checks the state it
 * leaves in the manager, the clock, the pointer and the interface components. Clicks are aimed at
 * points that PauseMenuPoints works out from the menu's skin and area, so that function has to
 * follow the menu's layout. Some settings are static and outlive a test, so the fixture resets
 * them. Input takes effect only when a frame is stepped, and some results need a second frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "game/menu/MainMenu.h"
#include "game/state/GameGUI.h"
#include "game/state/GameStateManager.h"
#include "game/state/PauseGUI.h"
#include "player/CharacterInputController.h"
#include "world/WorldGenerator.h"

namespace {
using engine::Input;
using engine::Key;
using game::GameGUI;
using game::GameStateManager;
using game::PauseGUI;

// Counts the state messages that reach the interface object.
class MessageProbe : public engine::Component {
 public:
  MessageProbe() {
    // Handlers are found by the message's name, so these strings must match the ones sent or the
    // counts stay at zero.
    Receive("OnPause", &MessageProbe::OnPause);
    Receive("OnResume", &MessageProbe::OnResume);
  }
  void OnPause() { ++pauses; }
  void OnResume() { ++resumes; }
  int pauses = 0, resumes = 0;
};

// Centres of the pause menu's controls, from its skin, as the layout stacks them up from the
// bottom of the menu area; x lies near the left edge, inside every button.
struct MenuPoints {
  // In GUI coordinates, with y growing downwards. They hold only for the screen size they were
  // computed at, so compute them again after a resize.
  glm::vec2 resume, slider, menu, quit, holdToJump, view;
  float top;  // of the topmost control
};

MenuPoints PauseMenuPoints() {
  const engine::GuiSkin skin = PauseGUI::MenuSkin();
  const engine::Rect area = PauseGUI::GetMenuArea();
  const float kMargin = skin.button.margin.top;  // every control's and group's margin
  float bottom = area.yMax() - kMargin;
  // Takes the next control upwards: returns its centre and moves the bottom edge past it and one
  // margin. With bottom 700, height 20 and margin 4 it returns 690 and leaves 676. Calls must
  // therefore run from the lowest control to the highest.
  auto take = [&](float height) {
    const float centre = bottom - height * 0.5f;
    bottom -= height + kMargin;
    return centre;
  };
  const float left = area.x + kMargin + 10.0f;
  // A slider's row: a box holding its label, the slider a third of the screen wide, and its value.
  const auto sliderRow = [&](const char* label, bool boxed) {
    const glm::vec2 size = skin.label.CalcSize(label);
    const float rowHeight = std::max(size.y, skin.horizontalSlider.fixedHeight) + 2 * kMargin;
    const float padLeft = boxed ? skin.box.padding.left + kMargin : 0.0f;
    const float sliderLeft = area.x + kMargin + padLeft + size.x + kMargin;
    // A boxed row adds the box's padding to the row height. An unboxed one takes off the two
    // margins that rowHeight included, leaving just the taller of label and slider.
    const float padding = boxed ? skin.box.padding.Vertical() : -2 * kMargin;
    // A sixth of the screen is half the slider's width, so this is the slider's middle.
    return glm::vec2(sliderLeft + engine::Screen::Width() / 6.0f, take(rowHeight + padding));
  };
  MenuPoints points;
  points.view = sliderRow(PauseGUI::kViewDistance, false);
  points.holdToJump = {left, take(skin.button.CalcSize(PauseGUI::kHoldToJumpOff).y)};
  points.quit = {left, take(skin.button.CalcSize("Quit").y)};
  points.menu = {left, take(skin.button.CalcSize("Menu").y)};
  // The help text is not clickable, but its height must be taken or every point above it would be
  // too low.
  take(skin.box.CalcSize(PauseGUI::kHelp).y);
  points.slider = sliderRow("Sun", true);
  points.resume = {left, take(skin.button.CalcSize("Resume").y)};
  // Adds back the margin that the last take removed, which leaves the upper edge of Resume.
  points.top = bottom + kMargin;
  return points;
}

class GameStateTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Static settings keep what an earlier test left in them, so each test starts from known
    // values.
    player::CharacterInputController::holdToJump = false;
    world::WorldGenerator::viewDistance = world::WorldGenerator::kDefaultViewDistance;
    // The scene files must exist before the load below; MainMenu is there for the test that leaves
    // through the Menu button.
    WriteAsset("scenes/build.json", R"(["Game", "MainMenu"])");
    WriteAsset("scenes/Game.json", R"({"objects": []})");
    WriteAsset("scenes/MainMenu.json", R"({"objects": []})");
    ASSERT_TRUE(Engine().LoadSceneNow("Game"));
    engine::GameObject& ui = engine::GameObject::Create("Interface");
    ui.AddComponent<GameStateManager>();
    crosshair_ = &ui.AddComponent<GameGUI>();
    menu_ = &ui.AddComponent<PauseGUI>();
    menu_->SetEnabled(false);  // as the scene sets it
    // Sits on the same object as the manager, where the state messages arrive.
    messages_ = &ui.AddComponent<MessageProbe>();
    // Gives the components their first frame, so tests begin in the playing state.
    Step();
  }
  void TearDown() override {
    // The slider test leaves an extreme distance behind, which would otherwise reach tests outside
    // this fixture.
    world::WorldGenerator::viewDistance = world::WorldGenerator::kDefaultViewDistance;
    GameFixture::TearDown();
  }
  // Presses a pause-menu slider's handle, drags it sideways to `toX` and lets go there.
  void DragSlider(glm::vec2 slider, float toX) {
    Press(slider);
    // A nonzero hot control means something took the press. Without this a wrong point would show
    // only as an unchanged value.
    EXPECT_NE(engine::Gui::HotControl(), 0) << "the press landed on the slider";
    // The move gets a frame of its own while the button is still down. The target may lie far
    // outside the slider, which then stops at its end.
    MoveTo({toX, slider.y});
    Step();
    Release({toX, slider.y});
  }
  // The pointer's lock is left out here; tests that depend on it check it themselves.
  void ExpectPlaying() {
    EXPECT_FALSE(GameStateManager::IsPause());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(Input::CursorVisible());
    EXPECT_TRUE(crosshair_->IsEnabled());
    EXPECT_FALSE(menu_->IsEnabled());
  }
  // Needs two frames after the pause, because the lock is released one frame later than the rest
  // changes.
  void ExpectPaused() {
    EXPECT_TRUE(GameStateManager::IsPause());
    EXPECT_EQ(engine::Time::Scale(), GameStateManager::kPausedTimeScale);
    EXPECT_TRUE(Input::CursorVisible());
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_FALSE(crosshair_->IsEnabled());
    EXPECT_TRUE(menu_->IsEnabled());
  }

  GameGUI* crosshair_ = nullptr;
  PauseGUI* menu_ = nullptr;
  MessageProbe* messages_ = nullptr;
};

TEST_F(GameStateTest, EscapePausesAndEscapeAgainReturnsToExactlyThePlayingState) {
  ExpectPlaying();
  EXPECT_TRUE(Input::CursorLocked());
  TapKey(Key::Escape);
  ExpectPaused();
  EXPECT_EQ(messages_->pauses, 1);
  // The world creeps on at a ten-thousandth of its speed.
  EXPECT_FLOAT_EQ(engine::Time::Delta(), engine::Time::UnscaledDelta() * GameStateManager::kPausedTimeScale);
  TapKey(Key::Escape);
  ExpectPlaying();
  EXPECT_TRUE(Input::CursorLocked());
  EXPECT_EQ(messages_->resumes, 1);
}

TEST_F(GameStateTest, EveryWriteSendsItsMessageEvenWithoutAChange) {
  GameStateManager::SetPlaying(true);
  GameStateManager::SetPlaying(true);
  GameStateManager::SetPause(true);
  // Checked without a step, so the messages must arrive during the calls themselves.
  EXPECT_EQ(messages_->resumes, 2);
  EXPECT_EQ(messages_->pauses, 1);
  EXPECT_EQ(GameStateManager::Manager(), Engine().FindObjectOfType<GameStateManager>());
}

TEST_F(GameStateTest, TabFreesThePointerUntilResumingHidesItAgain) {
  TapKey(Key::Tab);
  // The step sits in the loop's increment, so the first check comes straight after the tap and the
  // pointer has to stay free over the following frames.
  for (int frame = 0; frame < 3; ++frame, Step()) {
    EXPECT_TRUE(Input::CursorVisible());
    EXPECT_FALSE(Input::CursorLocked());
  }
  EXPECT_FALSE(GameStateManager::IsPause()) << "Tab does not pause";
  TapKey(Key::Escape);
  TapKey(Key::Escape);
  EXPECT_FALSE(Input::CursorVisible());
  EXPECT_TRUE(Input::CursorLocked());
}

TEST_F(GameStateTest, LosingTheFocusPausesAndNeverResumes) {
  input_->LoseFocus();
  Step(2);  // the pointer's lock follows a frame later, as after Escape
  ExpectPaused();
  EXPECT_EQ(messages_->pauses, 1);
  // The game is already paused, so handling this as a toggle would wrongly resume it.
  input_->LoseFocus();
  Step(2);
  ExpectPaused();
  EXPECT_EQ(messages_->resumes, 0) << "losing the focus again keeps the pause";
  // Escape alone would resume from here. The focus loss in the same frame has to win.
  input_->KeyDown(Key::Escape);
  input_->LoseFocus();
  Step();
  input_->KeyUp(Key::Escape);
  Step();
  SCOPED_TRACE("an Escape in the same frame does not leave the game running unseen");
  ExpectPaused();
}

TEST_F(GameStateTest, TheFirstDrawOfTheMenuTurnsAColouredAmbientLightGrey) {
  // A reference into the scene, so the later checks read the current value rather than a copy.
  glm::vec4& ambient = Engine().ActiveScene().ambientLight;
  ambient = {0.5f, 0.2f, 0.2f, 0.7f};
  Step();
  EXPECT_EQ(ambient, glm::vec4(0.5f, 0.2f, 0.2f, 0.7f)) << "untouched while playing";
  TapKey(Key::Escape);
  // Red, the largest channel at 0.5, is spread over all three, and alpha becomes 1.
  EXPECT_EQ(ambient, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(GameStateTest, SunSliderEndsGiveTheDarkestGreyAndWhite) {
  struct Case {
    const char* name;
    float dragToX;
    float grey;
  };
  // Both targets are the screen's edges, beyond the slider, so each drag ends on a limit. The
  // lower limit is a fifteenth, so the slider cannot make the scene fully black.
  const Case cases[] = {{"far left", 0.0f, 1.0f / 15.0f}, {"far right", kScreen.x, 1.0f}};
  TapKey(Key::Escape);
  const glm::vec2 slider = PauseMenuPoints().slider;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragSlider(slider, c.dragToX);
    const glm::vec4 ambient = Engine().ActiveScene().ambientLight;
    EXPECT_FLOAT_EQ(ambient.r, c.grey);
    // Green and blue must equal red exactly; only red's own value is compared with a tolerance.
    EXPECT_EQ(ambient, glm::vec4(ambient.r, ambient.r, ambient.r, 1.0f));
  }
}

TEST_F(GameStateTest, ViewDistanceSliderEndsGiveOneAndTheLargestRadiusAndTheMenuStaysOpen) {
  struct Case {
    const char* name;
    float dragToX;
    int32_t view;
  };
  const Case cases[] = {{"far right", kScreen.x, world::WorldGenerator::kMaxViewDistance}, {"far left", 0.0f, 1}};
  TapKey(Key::Escape);
  // One point serves both drags, since it is the slider's middle and does not depend on the
  // handle's value.
  const glm::vec2 slider = PauseMenuPoints().view;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragSlider(slider, c.dragToX);
    EXPECT_EQ(world::WorldGenerator::viewDistance, c.view);
    EXPECT_TRUE(GameStateManager::IsPause());
  }
}

TEST_F(GameStateTest, MenuButtonsResumeLeaveForTheMenuSceneAndQuit) {
  struct Case {
    const char* name;
    // A pointer to member, so the coordinates are computed when the button is clicked and not when
    // the table is built.
    glm::vec2 MenuPoints::*button;
    std::function<void()> check;
  };
  // Menu comes last because it leaves the scene that holds the interface the other cases work
  // with.
  const Case cases[] = {
      {"Resume", &MenuPoints::resume, [&] { ExpectPlaying(); }},
      {"Quit", &MenuPoints::quit, [&] { EXPECT_TRUE(Engine().QuitRequested()); }},
      {"Menu", &MenuPoints::menu,
       [&] {
         EXPECT_EQ(Engine().ActiveScene().Name(), "MainMenu");
         EXPECT_EQ(engine::Time::Scale(), 1.0f) << "the next scene starts unpaused";
         EXPECT_TRUE(Input::CursorVisible());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapKey(Key::Escape);
    ASSERT_TRUE(GameStateManager::IsPause());
    Click(PauseMenuPoints().*c.button);
    c.check();
    if (GameStateManager::IsPause()) TapKey(Key::Escape);  // Quit only asks the engine to stop
  }
}

TEST_F(GameStateTest, TheMenuFitsSmallScreensInEitherOrientation) {
  for (const glm::ivec2 screen : {glm::ivec2(320, 240), glm::ivec2(320, 480), glm::ivec2(480, 320)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // Must come before the points are computed, as both the menu area and the slider width follow
    // the screen.
    engine::Screen::SetSize(screen);
    TapKey(Key::Escape);
    // Zero is the upper edge of the screen, so a negative value would mean the stack of controls
    // runs off it.
    EXPECT_GE(PauseMenuPoints().top, 0.0f) << "the whole menu is on the screen";
    Click(PauseMenuPoints().resume);
    ExpectPlaying();
    // If the click missed, the menu is still open and the next Escape would close it instead of
    // opening it. This lets the next size start from play.
    if (GameStateManager::IsPause()) TapKey(Key::Escape);
  }
  engine::Screen::SetSize(glm::ivec2(kScreen));
}

TEST_F(GameStateTest, TheMenuTitleFitsANarrowScreen) {
  // The title's full size is three times the label's font size; a narrow screen may only reduce
  // it.
  const float full = engine::Gui::Skin().label.EffectiveFontSize() * 3.0f;
  for (const float width : {1200.0f, 300.0f}) {
    const engine::GuiStyle title = game::MainMenu::TitleStyle(width);
    // The margins count towards the width, and the hundredth of a pixel allows for rounding.
    EXPECT_LE(title.CalcSize(game::MainMenu::kTitle).x + title.margin.Horizontal(), width + 0.01f) << width;
    EXPECT_LE(title.fontSize, full) << width;
  }
  EXPECT_EQ(game::MainMenu::TitleStyle(1200.0f).fontSize, full) << "full size where there is room";
}

TEST_F(GameStateTest, APhoneHidesItsControlsWhileTheMenuShows) {
  engine::EngineOptions phone = Engine().Options();
  phone.phone = true;
  // The keys below go to this module and not to input_, since its options are the ones that make
  // it a phone.
  auto* touch = Engine().AddModule(std::make_unique<engine::InputModule>(phone));
  // The first Escape pauses and hides the pad, the second resumes and brings it back.
  for (const bool shown : {false, true}) {
    touch->KeyDown(Key::Escape);
    Step();
    touch->KeyUp(Key::Escape);
    Step();
    EXPECT_EQ(touch->Pad().Shown(), shown);
  }
}

TEST_F(GameStateTest, HoldToJumpStartsOffAndItsMenuItemTogglesItForTheRestOfTheRun) {
  bool& holdToJump = player::CharacterInputController::holdToJump;
  EXPECT_FALSE(holdToJump);
  TapKey(Key::Escape);
  Click(PauseMenuPoints().holdToJump);
  EXPECT_TRUE(holdToJump);
  EXPECT_TRUE(GameStateManager::IsPause()) << "the menu stays open";
  // Closes the menu, and the next tap opens it again, which the click further down depends on.
  TapKey(Key::Escape);
  TapKey(Key::Escape);
  EXPECT_TRUE(holdToJump) << "kept across pauses";
  Click(PauseMenuPoints().holdToJump);
  EXPECT_FALSE(holdToJump);
}

TEST_F(GameStateTest, HudTextsWrapToANarrowScreenAndOnlyBetweenItems) {
  const engine::GuiStyle& box = engine::Gui::Skin().box;
  for (const char* text : {GameGUI::kControls, GameGUI::kControlsPhone, GameGUI::kNoSelectionPhone}) {
    SCOPED_TRACE(text);
    const glm::vec2 wide = GameGUI::TextBoxSize(box, text, 2000.0f);
    EXPECT_EQ(wide, box.CalcSize(text)) << "unwrapped where there is room";
    // One pixel less than the text needs on its own, the smallest shortage that must force a wrap.
    const float room = wide.x - 1.0f;
    const glm::vec2 narrow = GameGUI::TextBoxSize(box, text, room);
    EXPECT_LE(narrow.x, room);
    EXPECT_GT(narrow.y, wide.y) << "wrapped onto more lines";
  }
  // Each item of the controls fits a line of a 320-pixel screen, so wrapping never splits one.
  for (const char* text : {GameGUI::kControls, GameGUI::kControlsPhone}) {
    std::string all(text);
    for (size_t start = 0; start < all.size();) {
      // Items end at four spaces or a line break, whichever comes first. A failed find gives npos,
      // the largest value, so min picks the other one, and npos is left only for the last item.
      size_t end = std::min(all.find("    ", start), all.find('\n', start));
      if (end == std::string::npos) end = all.size();
      const std::string item = all.substr(start, end - start);
      // An ordinary space is a place where the text may wrap, so the words of one item must be
      // joined by something else.
      EXPECT_EQ(item.find(' '), std::string::npos) << "a breaking space inside \"" << item << "\"";
      // 300 leaves 20 of the 320 pixels for what surrounds the text.
      EXPECT_LE(box.CalcSize(item).x, 300.0f) << item;
      // Skips the whole separator, however long, so "a    b" yields "a" and then "b".
      start = all.find_first_not_of(" \n", end);
      if (start == std::string::npos) break;
    }
  }
}

TEST_F(GameStateTest, TheControlsShowForTheFirstSecondsOfPlayAndPausedTimeDoesNotCount) {
  // Turns seconds into frames at 60 frames a second.
  const int playFrames = static_cast<int>(GameGUI::kControlsSeconds * 60.0f);
  EXPECT_TRUE(crosshair_->ShowsControls());
  Step(playFrames - 60);
  EXPECT_TRUE(crosshair_->ShowsControls()) << "a second before the end";
  TapKey(Key::Escape);
  // Twenty seconds at a ten-thousandth of the speed add only 0.002 seconds of game time, too
  // little to end the display.
  Step(20 * 60);
  TapKey(Key::Escape);
  EXPECT_TRUE(crosshair_->ShowsControls()) << "twenty seconds paused";
  // These frames, with those already spent in the setup and the taps, carry play past the limit.
  Step(60);
  EXPECT_FALSE(crosshair_->ShowsControls());
}

TEST_F(GameStateTest, APhoneGetsAButtonForEveryKeyOfTheWorldScene) {
  engine::EngineOptions phone = Engine().Options();
  phone.phone = true;
  auto* touch = Engine().AddModule(std::make_unique<engine::InputModule>(phone));
  // Hidden first, so that the check below proves the new manager shows the pad.
  touch->Pad().SetShown(false);  // as the menu scene leaves it
  engine::GameObject::Create("PhoneInterface").AddComponent<GameStateManager>();
  Step();
  EXPECT_TRUE(touch->Pad().Shown());
  for (const auto& [key, label] :
       {std::pair{Key::T, "Remove"}, std::pair{Key::R, "Place"}, std::pair{Key::E, "Inventory"},
        std::pair{Key::Escape, "Pause"}, std::pair{Key::P, "Menu"}}) {
    const auto& buttons = touch->Pad().Buttons();
    // Looks for a button with both this key and this label, so the order of the buttons and
    // further ones do not matter. The lambda copies key and label by name because structured
    // bindings cannot be captured directly in every C++ standard.
    const bool found = std::any_of(buttons.begin(), buttons.end(),
                                   [&, key = key, label = label](const engine::TouchPad::KeyButton& b) {
                                     return b.key == key && b.label == label;
                                   });
    EXPECT_TRUE(found) << label;
  }
}

}  // namespace
