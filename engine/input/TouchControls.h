#pragma once
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/input/TouchPad.h"

namespace engine {

// The input facade the game reads its controls through. On a desktop every query passes through
// to Input. On a phone (EngineOptions::phone) the on-screen controls (see TouchPad) drive them:
//  - "Horizontal", "Vertical": the stick, plus the keyboard's axes, clamped to -1..1;
//  - "Mouse X", "Mouse Y": the look finger's movement, scaled so that a swipe over the screen's
//    height gives the same turn on any screen (plus an axis a script holds);
//  - named buttons ("Jump", ...): their keys only, since the mouse is a finger there;
//  - keys: as Input, where the on-screen key buttons press their keys.
class TouchControls {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // True when the on-screen controls are in use (a phone).
  static bool OnScreen();
  // The game declares the on-screen key buttons it needs; see TouchPad::AddKeyButton.
  static void AddKeyButton(Key key, std::string label);
  static void AddKeyButton(Key key, std::string label, ScreenArea area);
  static void RemoveKeyButton(Key key);
  static void SetShown(bool shown);
  // Hides or shows the stick and the look area alone (see TouchPad::SetMovementShown).
  static void SetMovementShown(bool shown);
  // The rectangle around the on-screen buttons (GUI pixels, origin top left, x, y, width,
  // height); empty when none shows.
  static glm::vec4 ButtonBounds();
  // Draws the on-screen controls on a phone; a GuiModule overlay (GuiModule::AddOverlay).
  static void DrawOverlay();

  // "Mouse X" per look-finger movement of the full screen height.
  static constexpr float kLookPerScreenHeight = 72.0f;
};

}  // namespace engine
