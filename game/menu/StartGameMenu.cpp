/*
 * Lists the block sets as buttons and starts the game scene with the one pressed.
 */
#include "game/menu/StartGameMenu.h"

#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "game/menu/GameSetup.h"
#include "game/menu/MainMenu.h"

namespace game {

engine::FieldTable StartGameMenu::Fields() {
  return engine::FieldTable().Add("blockSetList", &StartGameMenu::blockSetList).Inherit(AbstractMenu::Fields());
}

void StartGameMenu::OnMenuGUI() {
  engine::GuiLayout::Label(kHeading);
  for (const auto& set : blockSetList) {
    if (!set || !MenuButton(set->GetName())) continue;
    // Stored before the scene load, because GameSetup reads it when the new scene has loaded.
    GameSetup::blockSet = set;
    engine::Engine::Instance().LoadScene("Game");
    // The list ends here for this pass, so Back is not drawn after a choice.
    return;
  }
  if (MenuButton(kBack)) SwitchTo<MainMenu>();
}

}  // namespace game
