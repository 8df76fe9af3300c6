#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

// In the main menu (build index 0), Escape opens the quit confirmation panel.
class ExitGameButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> exitPanel;

  static engine::FieldTable Fields();

  void Update() override;
  void ClickYes();  // quits the application
  void ClickNo();   // closes the panel
};

}  // namespace game
