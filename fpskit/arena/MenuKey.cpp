/*
 * Gives the P key an on-screen button while enabled, and loads the scene "MainMenu" when that key
 * goes down.
 */
#include "fpskit/arena/MenuKey.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchControls.h"

namespace fpskit {

void MenuKey::OnEnable() {
  engine::TouchControls::AddKeyButton(engine::Key::P, "Menu");
  engine::TouchControls::SetShown(true);
}

void MenuKey::OnDisable() { engine::TouchControls::RemoveKeyButton(engine::Key::P); }

void MenuKey::Update() {
  if (engine::TouchControls::GetKeyDown(engine::Key::P)) engine::Engine::Instance().LoadScene("MainMenu");
}

}  // namespace fpskit
