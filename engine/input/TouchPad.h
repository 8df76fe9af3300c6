#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace engine {

// A rectangle as fractions of the screen's width and height, origin top left (as GUI rectangles),
// so the layout follows the screen size.
struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
};

// The phone's on-screen controls, worked out from the touches of each frame:
//  - a stick in the lower left: a finger landing in the stick zone drives it by its offset from
//    the stick's centre (within one radius, -1..1 per axis, length at most 1);
//  - a look area, the right half of the screen: a finger landing there (not on a button) reports
//    its movement;
//  - key buttons: a finger landing on one holds its key until the finger lifts.
// A finger belongs to what it landed on until it lifts. A "Jump" button (Space) is there from the
// start; removed, it comes back to its corner when Space is added again without an area.
// The stick and the buttons placed by the pad are sized by the screen's shorter side, so they keep
// their shape and room for their labels in either orientation.
class TouchPad {
 public:
  struct KeyButton {
    Key key;
    std::string label;
    std::optional<ScreenArea> area;  // none: the pad's slot `slot`
    int slot = 0;
  };

  TouchPad();

  // Adds a button for `key`, or relabels (and with `area`, moves) the one it has. Without an area
  // buttons fill columns above the jump button, right to left.
  void AddKeyButton(Key key, std::string label);
  void AddKeyButton(Key key, std::string label, ScreenArea area);
  void RemoveKeyButton(Key key);
  const std::vector<KeyButton>& Buttons() const { return buttons_; }
  // Hidden controls draw nothing, take no new fingers and release the ones they hold.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  // The same for the stick and the look area alone, leaving the buttons.
  void SetMovementShown(bool shown);
  bool MovementShown() const { return movementShown_; }

  void Update(const std::vector<Touch>& touches, glm::vec2 screenSize);
  glm::vec2 Stick() const { return stick_; }
  glm::vec2 LookDelta() const { return look_; }  // pixels this frame
  bool Holds(Key key) const;

  // Layout in pixels for a screen of that size; stick positions have the origin bottom left.
  static glm::vec2 StickCenter(glm::vec2 screenSize);
  static float StickRadius(glm::vec2 screenSize);
  static bool InStickZone(glm::vec2 position, glm::vec2 screenSize);
  // Top-left origin, pixels: x, y, width, height.
  static glm::vec4 Pixels(const ScreenArea& area, glm::vec2 screenSize);
  static glm::vec4 Pixels(const KeyButton& button, glm::vec2 screenSize);
  // The rectangle around every shown button (top-left origin, pixels); empty when none shows.
  glm::vec4 ButtonBounds(glm::vec2 screenSize) const;

  // Draws stick, look area and buttons through the immediate-mode GUI (call inside OnGUI).
  void Draw(glm::vec2 screenSize) const;

 private:
  enum class Target { Stick, Look, Button };
  struct Capture {
    Target target;
    Key key;  // for Target::Button
  };

  int FindButton(Key key) const;
  std::optional<Capture> Land(const Touch& touch, glm::vec2 screenSize) const;
  void CountHeldKeys();

  std::vector<KeyButton> buttons_;
  int autoPlaced_ = 0;
  std::unordered_map<int, Capture> captures_;  // by finger id
  std::array<int, kKeyCount> fingersOnKey_{};
  glm::vec2 stick_{0.0f};
  glm::vec2 look_{0.0f};
  bool shown_ = true;
  bool movementShown_ = true;
};

}  // namespace engine
