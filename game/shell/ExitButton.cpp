#include "game/shell/ExitButton.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "game/shell/ReklamTamEkran.h"
#include "game/state/GameStateManager.h"

namespace game {

void ExitButton::Awake() { reklamcagir = ReklamTamEkran::Instance(); }

void ExitButton::Update() {
  if (!engine::TouchControls::GetKeyDown(engine::Key::P)) return;
  if (reklamcagir) reklamcagir->Reklam();
  GameStateManager::SetPlaying(true);
  engine::Input::SetCursorVisible(true);
  engine::Input::SetCursorLocked(false);  // the lock follows the pointer only where a pause system runs
  engine::Engine::Instance().LoadScene(0);
}

}  // namespace game
