/*
 * Fits the controls to the device on enabling, and gives the engine's movement control and jump
 * button back on disabling. OnEnable settles phone_ once, and OnDisable and Update go by that
 * stored answer. The cursor's lock, its visibility and captured_ change together in
 * CapturePointer.
 */
#include "fpskit/arena/ArenaControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Platform.h"

namespace fpskit {

using engine::Input;
using engine::Key;
using engine::TouchControls;

namespace {
constexpr int kLeftMouseButton = 0;
constexpr engine::ScreenArea kMenuCorner{0.86f, 0.03f, 0.12f, 0.1f};  // top right, clear of the scene's buttons

void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  // Refs that no longer lead to an object are skipped.
  for (const engine::Ref<engine::GameObject>& object : objects)
    if (object) object->SetActive(active);
}
}  // namespace

engine::FieldTable ArenaControls::Fields() {
  return engine::FieldTable()
      .Add("touchOnly", &ArenaControls::touchOnly)
      .Add("desktopOnly", &ArenaControls::desktopOnly)
      .Add("ownMovementAndJump", &ArenaControls::ownMovementAndJump);
}

void ArenaControls::OnEnable() {
  phone_ = engine::Platform::IsPhone();
  SetActive(touchOnly, phone_);
  SetActive(desktopOnly, !phone_);
  if (!phone_ || !ownMovementAndJump) return;
  TouchControls::SetMovementShown(false);
  TouchControls::RemoveKeyButton(Key::Space);
  // P is the key MenuKey reads, so a tap here leaves the arena where that component is present.
  TouchControls::AddKeyButton(Key::P, "Menu", kMenuCorner);
}

void ArenaControls::OnDisable() {
  // Without this the cursor would stay locked and hidden, as Update no longer runs to see Escape.
  if (captured_) CapturePointer(false);
  if (!phone_ || !ownMovementAndJump) return;
  TouchControls::SetMovementShown(true);
  TouchControls::AddKeyButton(Key::Space, "Jump");
}

void ArenaControls::Update() {
  if (phone_) return;
  if (!captured_ && Input::GetMouseButtonDown(kLeftMouseButton)) CapturePointer(true);
  if (captured_ && Input::GetKeyDown(Key::Escape)) CapturePointer(false);
}

void ArenaControls::CapturePointer(bool captured) {
  Input::SetCursorLocked(captured);
  Input::SetCursorVisible(!captured);
  captured_ = captured;
}

}  // namespace fpskit
