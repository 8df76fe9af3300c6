#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "support/EngineFixture.h"
#include "support/GuiProbe.h"

namespace gui_test {

using testing_support::GuiProbe;

// A headless engine (1280 × 720) with the input and GUI modules; input is fed between frames.
class GuiFixture : public testing_support::EngineFixture {
 protected:
  static constexpr float kScreenHeight = 720.0f;

  void SetUp() override {
    EngineFixture::SetUp();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    gui_ = Engine().AddModule(std::make_unique<engine::GuiModule>());
  }

  GuiProbe& AddProbe(const std::string& name, std::function<void()> onGui) {
    return engine::GameObject::Create(name).AddComponent<GuiProbe>(std::move(onGui));
  }
  // Pointer moves and presses at GUI coordinates (origin top left), as the input module takes
  // them (origin bottom left).
  void MoveTo(glm::vec2 gui) { input_->MouseMove({gui.x, kScreenHeight - gui.y}); }
  void Press(glm::vec2 gui) {
    MoveTo(gui);
    input_->MouseButton(0, true);
  }
  void Release(glm::vec2 gui) {
    MoveTo(gui);
    input_->MouseButton(0, false);
  }
  // A full click over two frames.
  void Click(glm::vec2 gui) {
    Press(gui);
    Step();
    Release(gui);
    Step();
  }

  engine::InputModule* input_ = nullptr;
  engine::GuiModule* gui_ = nullptr;
};

}  // namespace gui_test
