#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

// Shows and hides one menu panel, hidden from the start.
class UIManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelMenu;

  static engine::FieldTable Fields();

  void Awake() override;
  void ShowMenu();
  void HideMenu();
};

}  // namespace game
