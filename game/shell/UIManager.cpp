/*
 * Switches the panelMenu object on and off through ShowMenu and HideMenu, both also registered as
 * named operations; Awake hides it, so it stays hidden until ShowMenu runs.
 */
#include "game/shell/UIManager.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  // An empty reference is ignored.
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

engine::FieldTable UIManager::Fields() {
  return engine::FieldTable()
      .Add("panelMenu", &UIManager::panelMenu)
      .AddOperation("ShowMenu", &UIManager::ShowMenu)
      .AddOperation("HideMenu", &UIManager::HideMenu);
}

void UIManager::Awake() { HideMenu(); }
void UIManager::ShowMenu() { SetShown(panelMenu, true); }
void UIManager::HideMenu() { SetShown(panelMenu, false); }

}  // namespace game
