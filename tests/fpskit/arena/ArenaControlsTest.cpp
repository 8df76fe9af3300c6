#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchControls.h"
#include "fpskit/arena/ArenaControls.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using engine::Key;
using fpskit::ArenaControls;

// An arena's controls with one touch-only and one desktop-only object, on a phone or not.
class ArenaControlsTest : public testing_support::EngineFixture {
 protected:
  ArenaControls& Start(bool phone, bool ownMovementAndJump, const std::string& script = "") {
    phone_ = phone;
    RestartEngine();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    std::string error;
    const auto parsed = engine::InputScript::Parse(script, "controls.input", error);
    EXPECT_TRUE(parsed) << error;
    if (parsed) input_->SetScript(*parsed);
    touch_ = &GameObject::Create("Touch Buttons");
    desktop_ = &GameObject::Create("Key Hints");
    GameObject& object = GameObject::Create("Controls");
    controls_ = &object.AddComponent<ArenaControls>();
    controls_->touchOnly = {touch_};
    controls_->desktopOnly = {desktop_};
    controls_->ownMovementAndJump = ownMovementAndJump;
    engine::TouchControls::AddKeyButton(Key::P, "Menu");
    object.SetActive(false);  // enabled again with its lists set, as a scene file has them
    object.SetActive(true);
    Step();
    return *controls_;
  }
  bool HasButton(Key key) const {
    for (const engine::TouchPad::KeyButton& b : input_->Pad().Buttons())
      if (b.key == key) return true;
    return false;
  }
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = EngineFixture::Options();
    options.phone = phone_;
    return options;
  }

  engine::InputModule* input_ = nullptr;
  GameObject* touch_ = nullptr;
  GameObject* desktop_ = nullptr;
  ArenaControls* controls_ = nullptr;
  bool phone_ = false;
};

// On a desktop a click in the view captures the pointer for looking and Escape gives it back;
// leaving the arena gives it back too.
TEST_F(ArenaControlsTest, OnADesktopAClickCapturesThePointerUntilEscape) {
  ArenaControls& controls = Start(false, true, "2 mouse 0 tap\n6 key Escape tap\n10 mouse 0 tap\n");
  EXPECT_FALSE(touch_->ActiveSelf());
  EXPECT_TRUE(desktop_->ActiveSelf());
  EXPECT_FALSE(controls.PointerCaptured());
  Step(3);
  EXPECT_TRUE(controls.PointerCaptured());
  EXPECT_TRUE(engine::Input::CursorLocked());
  EXPECT_FALSE(engine::Input::CursorVisible());
  Step(4);
  EXPECT_FALSE(controls.PointerCaptured());
  EXPECT_FALSE(engine::Input::CursorLocked());
  EXPECT_TRUE(engine::Input::CursorVisible());
  Step(4);
  ASSERT_TRUE(controls.PointerCaptured());
  controls.gameObject().SetActive(false);
  EXPECT_FALSE(engine::Input::CursorLocked());
  EXPECT_TRUE(engine::Input::CursorVisible());
}

// On a phone the scene's own stick, look area and jump button stand in for the engine's while the
// arena runs, with the menu button moved out of their way; they come back when it goes. Without
// controls of its own the engine's stay.
TEST_F(ArenaControlsTest, OnAPhoneTheScenesOwnControlsStandInForTheEnginesWhileItRuns) {
  ArenaControls& controls = Start(true, true, "2 mouse 0 tap\n");
  EXPECT_TRUE(touch_->ActiveSelf());
  EXPECT_FALSE(desktop_->ActiveSelf());
  EXPECT_FALSE(input_->Pad().MovementShown());
  EXPECT_FALSE(HasButton(Key::Space));
  ASSERT_TRUE(HasButton(Key::P));
  const glm::vec4 menu = engine::TouchPad::Pixels(input_->Pad().Buttons().back(), {1000, 500});
  EXPECT_GT(menu.x, 800.0f) << "top right";
  EXPECT_LT(menu.y, 50.0f) << "top right";
  Step(3);
  EXPECT_FALSE(controls.PointerCaptured()) << "a finger does not capture";
  controls.gameObject().SetActive(false);
  EXPECT_TRUE(input_->Pad().MovementShown());
  EXPECT_TRUE(HasButton(Key::Space));

  Start(true, false);
  EXPECT_TRUE(input_->Pad().MovementShown());
  EXPECT_TRUE(HasButton(Key::Space));
}

}  // namespace
