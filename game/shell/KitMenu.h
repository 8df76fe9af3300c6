#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <vector>

namespace game {

class MainMenu;

// The menu's way into the first-person kit: a panel offering its two arenas, for retained-UI
// buttons to call. The main menu's own buttons and the `covered` objects are put away while the
// panel shows, so that no press reaches both; those that were hidden already stay hidden after.
class KitMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<MainMenu> menu;
  std::vector<engine::Ref<engine::GameObject>> covered;

  static engine::FieldTable Fields();
  void Open();
  void Close();
  void Arena();  // the hub design
  void Range();  // the generic design

 private:
  void Show(bool shown);

  std::vector<engine::Ref<engine::GameObject>> putAway_;
};

}  // namespace game
