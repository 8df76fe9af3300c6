#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

class MainMenu;

// The menu's way into the first-person kit: a panel offering its two arenas, for retained-UI
// buttons to call. The main menu's own buttons are put away while the panel shows, so that no
// press reaches both.
class KitMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<MainMenu> menu;

  static engine::FieldTable Fields();
  void Open();
  void Close();
  void Arena();  // the hub design
  void Range();  // the generic design

 private:
  void Show(bool shown);
};

}  // namespace game
