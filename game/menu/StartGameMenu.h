#pragma once
#include <memory>
#include <vector>

#include "game/menu/AbstractMenu.h"

namespace blocks {
class BlockSet;
}

namespace game {

// One button per block set, named after it: the chosen set goes to GameSetup and the game scene
// loads. "Back" returns to the main menu.
class StartGameMenu : public AbstractMenu {
 public:
  static constexpr const char* kHeading = "Choose a world";
  static constexpr const char* kBack = "Back";

  std::vector<std::shared_ptr<blocks::BlockSet>> blockSetList;

  static engine::FieldTable Fields();

 protected:
  void OnMenuGUI() override;
};

}  // namespace game
