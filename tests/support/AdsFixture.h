#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/ads/LocalAds.h"
#include "engine/core/Random.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with input, the GUI and the local ad services (answers after kLoadFrames, a countdown of
// kCountdown seconds), the shipped ad pictures and a fixed seed.
class AdsFixture : public EngineFixture {
 protected:
  static constexpr int kLoadFrames = 10;
  static constexpr float kCountdown = 1.0f;
  static constexpr int kCountdownFrames = 61;

  void SetUp() override {
    EngineFixture::SetUp();
    const std::filesystem::path pictures = std::filesystem::path(Options().assetsRoot) / "textures/ads";
    std::filesystem::create_directories(pictures);
    std::filesystem::copy(std::filesystem::path(ARCHIPELAGO_ASSETS) / "textures/ads", pictures);
    engine::Random::Seed(7);
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    Engine().AddModule(std::make_unique<engine::GuiModule>());
    ads_ = Engine().AddModule(std::make_unique<engine::LocalAds>(
        engine::LocalAdsConfig{.loadFrames = kLoadFrames, .countdownSeconds = kCountdown}));
  }

  // The button of that text the last frame painted, if any.
  const engine::Gui::PaintedButton* Painted(std::string_view text) const {
    for (const auto& b : engine::Gui::PaintedButtons())
      if (b.text == text) return &b;
    return nullptr;
  }
  // Presses and releases the painted button as a player would, then lets a frame pass for the answers;
  // false when none shows.
  bool ClickButton(std::string_view text) {
    const engine::Gui::PaintedButton* button = Painted(text);
    if (!button) return false;
    const glm::vec2 centre{button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2};
    input_->MouseMove({centre.x, static_cast<float>(engine::Screen::Height()) - centre.y});
    input_->MouseButton(0, true);
    Step();
    input_->MouseButton(0, false);
    Step(2);
    return true;
  }

  engine::InputModule* input_ = nullptr;
  engine::LocalAds* ads_ = nullptr;
};

}  // namespace testing_support
