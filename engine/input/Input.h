#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame; positions in pixels with the origin at the bottom left.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// A discrete event of this frame, in arrival order; the GUI turns these into its events.
struct InputEvent {
  enum class Type { MouseDown, MouseUp, KeyDown, KeyUp, Scroll };
  Type type;
  int button = 0;  // mouse button 0, 1 or 2
  Key key = Key::Unknown;
  glm::vec2 position{0.0f};  // pointer, pixels, origin bottom left
  glm::vec2 scroll{0.0f};
};

// The platform's input as seen by this frame: keys, mouse, named axes and buttons, touches.
// Named axes: "Horizontal", "Vertical" (A/D, W/S and arrows, -1..1), "Mouse X", "Mouse Y"
// (pointer movement this frame). Named buttons: "Jump" (Space), "Fire1" (left mouse, Left Ctrl),
// "Crouch" (C), "Switch Weapon" (Q).
class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
  static glm::vec2 MouseDelta();
  static glm::vec2 MouseScrollDelta();  // wheel steps this frame, y positive away from the user
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static const std::vector<Touch>& Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  static const std::vector<InputEvent>& Events();
  // The window lost the keyboard focus, or the app went to the background, since the last frame.
  static bool FocusLost();

  static bool CursorVisible();
  static void SetCursorVisible(bool visible);
  static bool CursorLocked();
  static void SetCursorLocked(bool locked);
};

}  // namespace engine
