#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "game/GameRegistration.h"
#include "support/EngineFixture.h"

namespace game_test {

// A headless 1280 × 720 engine with the input and GUI modules and the game's components
// registered; input is fed between frames, key taps and clicks span two frames.
class GameFixture : public testing_support::EngineFixture {
 protected:
  static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

  void SetUp() override {
    EngineFixture::SetUp();
    game::RegisterGameComponents();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    Engine().AddModule(std::make_unique<engine::GuiModule>());
  }

  // Down in one frame, up in the next.
  void TapKey(engine::Key key) {
    input_->KeyDown(key);
    Step();
    input_->KeyUp(key);
    Step();
  }
  // At GUI coordinates (origin top left).
  void MoveTo(glm::vec2 gui) { input_->MouseMove({gui.x, static_cast<float>(engine::Screen::Height()) - gui.y}); }
  void Press(glm::vec2 gui) {
    MoveTo(gui);
    input_->MouseButton(0, true);
    Step();
  }
  void Release(glm::vec2 gui) {
    MoveTo(gui);
    input_->MouseButton(0, false);
    Step();
  }
  void Click(glm::vec2 gui) {
    Press(gui);
    Release(gui);
  }

  engine::InputModule* input_ = nullptr;
};

}  // namespace game_test
