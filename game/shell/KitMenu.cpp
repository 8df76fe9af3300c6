/*
 * Toggles between the main menu and the kit panel. Open and Close both go through Show, which
 * remembers in putAway_ what it hid so that closing restores just that.
 */
#include "game/shell/KitMenu.h"

#include "engine/core/Engine.h"
#include "game/menu/MainMenu.h"

namespace game {

engine::FieldTable KitMenu::Fields() {
  return engine::FieldTable()
      .Add("panel", &KitMenu::panel)
      .Add("menu", &KitMenu::menu)
      .Add("covered", &KitMenu::covered)
      .AddOperation("Open", &KitMenu::Open)
      .AddOperation("Close", &KitMenu::Close)
      .AddOperation("Arena", &KitMenu::Arena)
      .AddOperation("Range", &KitMenu::Range);
}

void KitMenu::Open() { Show(true); }
void KitMenu::Close() { Show(false); }

void KitMenu::Show(bool shown) {
  if (engine::GameObject* kit = panel.Get()) kit->SetActive(shown);
  if (MainMenu* main = menu.Get()) main->SetEnabled(!shown);
  if (shown) {
    // Only objects active now are recorded. A second Open finds them inactive and adds nothing, so
    // the list survives until Close brings them back and empties it.
    for (const auto& object : covered)
      if (object && object->ActiveSelf()) {
        object->SetActive(false);
        putAway_.push_back(object);
      }
  } else {
    for (const auto& object : putAway_)
      if (object) object->SetActive(true);
    putAway_.clear();
  }
}

void KitMenu::Arena() { engine::Engine::Instance().LoadScene("KitArena"); }
void KitMenu::Range() { engine::Engine::Instance().LoadScene("KitRange"); }

}  // namespace game
