#pragma once
#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {

enum class GuiEventType { MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, Used };

// The event OnGUI is handling. Each frame brings one event per discrete input event of the
// frame (a MouseDrag first when the pointer moved with a button held), then one Repaint; each
// of them is preceded by a Layout pass (see GuiLayout).
struct GuiEvent {
  GuiEventType type = GuiEventType::Used;
  // GUI pixels (origin top left, y down), relative to the current group or scroll view.
  glm::vec2 mousePosition{0.0f};
  glm::vec2 delta{0.0f};  // pointer movement of a drag, or the scroll amount
  int button = 0;         // 0 left, 1 right, 2 middle
  Key key = Key::Unknown;

  // Marks an input event as handled: its type becomes Used, so later handlers ignore it.
  // Layout and Repaint cannot be used up.
  void Use() {
    if (type != GuiEventType::Layout && type != GuiEventType::Repaint) type = GuiEventType::Used;
  }
  bool IsMouse() const {
    return type == GuiEventType::MouseDown || type == GuiEventType::MouseUp || type == GuiEventType::MouseDrag ||
           type == GuiEventType::ScrollWheel;
  }

  // The event being handled; outside of OnGUI an event of type Used.
  static GuiEvent& Current();
};

}  // namespace engine
