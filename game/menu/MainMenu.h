#pragma once
#include "engine/gui/GuiStyle.h"
#include "game/menu/AbstractMenu.h"

namespace game {

// The game's title over START GAME (to the start-game menu), BLOCKSET VIEWER and QUIT.
class MainMenu : public AbstractMenu {
 public:
  static constexpr const char* kTitle = "ARCHIPELAGO";

  // The title's style: three times the label's size, smaller where that would not fit `width`.
  static engine::GuiStyle TitleStyle(float width);

 protected:
  void OnMenuGUI() override;
};

}  // namespace game
