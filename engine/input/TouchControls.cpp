/*
 * Answers the game's input queries from Input or, when the current module is a phone's, from its
 * TouchPad combined with the module's axes and keys. Axis and button queries and drawing ask
 * PhoneModule on each call, which returns null without complaint on a desktop. Calls that change
 * the pad go through ModuleFor, which asks only that the module exists, so a game can declare its
 * buttons on either platform. The buttons and captured fingers themselves live in the pad.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

// The module when the on-screen controls are in use, else null.
InputModule* PhoneModule() {
  InputModule* m = InputModule::Current();
  return m && m->Phone() ? m : nullptr;
}

template <class Test>
bool AnyKeyOf(const NamedButton& button, Test test) {
  return std::ranges::any_of(button.keys, [&](Key k) { return k != Key::Unknown && test(k); });
}

InputModule* ModuleFor(std::string_view what) {
  InputModule* m = InputModule::Current();
  // The caller then does nothing, so a button declared this early is dropped, not queued.
  if (!m) Log::Warning(Cat("TouchControls: ", what, " before the input module exists"));
  return m;
}

}  // namespace

float TouchControls::GetAxis(std::string_view name) {
  const InputModule* m = PhoneModule();
  // A free pointer is for pressing the GUI (pause menu, inventory); only a captured one looks around.
  if (!m && Input::CursorVisible() && (name == "Mouse X" || name == "Mouse Y")) return 0.0f;
  if (!m) return Input::GetAxis(name);
  const TouchPad& pad = m->Pad();
  // Stick and keyboard add up: 0.8 from the stick plus 1 from a key makes 1.8, clamped to 1.
  if (name == "Horizontal") return std::clamp(pad.Stick().x + m->GetAxis(name), -1.0f, 1.0f);
  if (name == "Vertical") return std::clamp(pad.Stick().y + m->GetAxis(name), -1.0f, 1.0f);
  // At 72 per screen height, a swipe of 540 pixels on a screen 1080 high gives 36, as does 360 on
  // one 720 high. A held axis is added after this scaling, as it is not in pixels.
  const float perPixel = kLookPerScreenHeight / static_cast<float>(m->ScreenSize().y);
  if (name == "Mouse X") return pad.LookDelta().x * perPixel + m->HeldAxis(name).value_or(0.0f);
  if (name == "Mouse Y") return pad.LookDelta().y * perPixel + m->HeldAxis(name).value_or(0.0f);
  return m->GetAxis(name);
}

bool TouchControls::GetButton(std::string_view name) {
  const NamedButton* button = FindNamedButton(name);
  // A name without an entry falls back to Input even on a phone.
  if (!PhoneModule() || !button) return Input::GetButton(name);
  return AnyKeyOf(*button, Input::GetKey);
}

bool TouchControls::GetButtonDown(std::string_view name) {
  const NamedButton* button = FindNamedButton(name);
  if (!PhoneModule() || !button) return Input::GetButtonDown(name);
  // Judged key by key: one key going down is enough, whatever the button's other keys are doing.
  return AnyKeyOf(*button, Input::GetKeyDown);
}

bool TouchControls::GetButtonUp(std::string_view name) {
  const NamedButton* button = FindNamedButton(name);
  if (!PhoneModule() || !button) return Input::GetButtonUp(name);
  return AnyKeyOf(*button, Input::GetKeyUp);
}

bool TouchControls::GetKey(Key key) { return Input::GetKey(key); }
bool TouchControls::GetKeyDown(Key key) { return Input::GetKeyDown(key); }
bool TouchControls::GetKeyUp(Key key) { return Input::GetKeyUp(key); }

bool TouchControls::OnScreen() { return PhoneModule() != nullptr; }

void TouchControls::AddKeyButton(Key key, std::string label) {
  if (InputModule* m = ModuleFor("AddKeyButton")) m->Pad().AddKeyButton(key, std::move(label));
}

void TouchControls::AddKeyButton(Key key, std::string label, ScreenArea area) {
  if (InputModule* m = ModuleFor("AddKeyButton")) m->Pad().AddKeyButton(key, std::move(label), area);
}

void TouchControls::RemoveKeyButton(Key key) {
  if (InputModule* m = ModuleFor("RemoveKeyButton")) m->Pad().RemoveKeyButton(key);
}

void TouchControls::SetShown(bool shown) {
  if (InputModule* m = ModuleFor("SetShown")) m->Pad().SetShown(shown);
}

void TouchControls::SetMovementShown(bool shown) {
  if (InputModule* m = ModuleFor("SetMovementShown")) m->Pad().SetMovementShown(shown);
}

glm::vec4 TouchControls::ButtonBounds() {
  const InputModule* m = PhoneModule();
  // On a desktop the all-zero rectangle stands for no buttons.
  return m ? m->Pad().ButtonBounds(glm::vec2(m->ScreenSize())) : glm::vec4(0.0f);
}

void TouchControls::DrawOverlay() {
  if (const InputModule* m = PhoneModule()) m->Pad().Draw(glm::vec2(m->ScreenSize()));
}

}  // namespace engine
