#pragma once
#include "engine/core/Component.h"

namespace game {

// The menu scene's buttons, stacked in the bottom-left corner under the game's title.
class MainMenu : public engine::Component {
 public:
  void OnEnable() override;
  void OnGUI() override;
};

}  // namespace game
