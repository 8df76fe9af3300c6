#pragma once
#include "engine/core/Component.h"
#include "engine/gui/GuiStyle.h"

namespace game {

// The menu scene's buttons, stacked in the bottom-left corner under the game's title.
class MainMenu : public engine::Component {
 public:
  static constexpr const char* kTitle = "ARCHIPELAGO";

  void OnEnable() override;
  void OnGUI() override;

  // The title's style: three times the label's size, smaller where that would not fit `width`.
  static engine::GuiStyle TitleStyle(float width);
};

}  // namespace game
