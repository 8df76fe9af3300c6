/*
 * Forwards the static input queries to the current InputModule, looked up anew at each call, so
 * callers hold no module and may ask before one exists or after it is gone. Without one, the
 * answers are false, zero or an empty list, and the cursor counts as visible and unlocked.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace engine {
namespace {

// Without a module every query reports no input.
const InputModule* Module() { return InputModule::Current(); }

// Touches and Events return references, so their empty results must be objects that outlive the
// call, not temporaries.
const std::vector<Touch> kNoTouches;
const std::vector<InputEvent> kNoEvents;

}  // namespace

bool Input::GetKey(Key key) { return Module() && Module()->GetKey(key); }
bool Input::GetKeyDown(Key key) { return Module() && Module()->GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Module() && Module()->GetKeyUp(key); }
bool Input::GetMouseButton(int button) { return Module() && Module()->GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Module() && Module()->GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Module() && Module()->GetMouseButtonUp(button); }
glm::vec2 Input::MousePosition() { return Module() ? Module()->MousePosition() : glm::vec2(0.0f); }
glm::vec2 Input::MouseDelta() { return Module() ? Module()->MouseDelta() : glm::vec2(0.0f); }
glm::vec2 Input::MouseScrollDelta() { return Module() ? Module()->ScrollDelta() : glm::vec2(0.0f); }
float Input::GetAxis(std::string_view name) { return Module() ? Module()->GetAxis(name) : 0.0f; }
bool Input::GetButton(std::string_view name) { return Module() && Module()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Module() && Module()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Module() && Module()->GetButtonUp(name); }
const std::vector<Touch>& Input::Touches() { return Module() ? Module()->Touches() : kNoTouches; }
const std::vector<InputEvent>& Input::Events() { return Module() ? Module()->Events() : kNoEvents; }
bool Input::FocusLost() { return Module() && Module()->FocusLost(); }

// Unlike the other yes-or-no queries, this one is true without a module, so code that reacts to a
// hidden cursor stays idle.
bool Input::CursorVisible() { return !Module() || Module()->CursorVisible(); }
// Without a module the request is dropped, not remembered, so it has to be made again once there
// is one.
void Input::SetCursorVisible(bool visible) {
  if (InputModule* m = InputModule::Current()) m->SetCursorVisible(visible);
}
bool Input::CursorLocked() { return Module() && Module()->CursorLocked(); }
void Input::SetCursorLocked(bool locked) {
  if (InputModule* m = InputModule::Current()) m->SetCursorLocked(locked);
}

}  // namespace engine
