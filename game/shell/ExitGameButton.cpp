/*
 * Shows a quit panel on Escape and carries out its answer; ClickYes and ClickNo are registered as
 * operations so that UI buttons can call them by name.
 */
#include "game/shell/ExitGameButton.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace game {

engine::FieldTable ExitGameButton::Fields() {
  return engine::FieldTable()
      .Add("exitPanel", &ExitGameButton::exitPanel)
      .AddOperation("ClickYes", &ExitGameButton::ClickYes)
      .AddOperation("ClickNo", &ExitGameButton::ClickNo);
}

void ExitGameButton::Update() {
  // Scene 0 only, so Escape in a world does not bring up this panel.
  if (engine::Input::GetKeyDown(engine::Key::Escape) && engine::Engine::Instance().ActiveScene().BuildIndex() == 0)
    if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(true);
}

void ExitGameButton::ClickYes() { engine::Platform::Quit(); }

void ExitGameButton::ClickNo() {
  if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(false);
}

}  // namespace game
