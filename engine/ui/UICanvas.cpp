/*
 * Walks the objects below the canvas, gives each shown element a rectangle inside its parent's,
 * and uses that one walk for drawing, for stopping presses on panels and for finding the button
 * under a point. Since the layout is worked out anew on each walk, drawing and hit tests follow
 * the same rules. Touches are tracked per finger from landing to lifting in presses_.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {
constexpr int kDepth = -2;  // above the immediate-mode menus (depth -1 and 0): a dialog over them gets the press

void VisitChildren(const Transform& parent, const Rect& parentRect, float scale,
                   const std::function<void(UIElement&, const Rect&)>& visit) {
  for (const Transform* child : parent.Children()) {
    GameObject& object = child->gameObject();
    // An inactive object hides its whole subtree. A disabled or absent element hides only itself:
    // its children are still visited and are placed in the rectangle it was given.
    if (!object.ActiveInHierarchy()) continue;
    UIElement* element = object.GetComponent<UIElement>();
    Rect rect = parentRect;
    if (element && element->IsEnabled()) {
      rect = element->Place(parentRect, scale);
      visit(*element, rect);
    }
    VisitChildren(*child, rect, scale, visit);
  }
}
}  // namespace

float UICanvas::Scale() {
  constexpr float kShorterSideAtFullSize = 480.0f, kMinScale = 0.7f, kMaxScale = 1.5f;
  const float shorter = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
  // A 1280x720 screen gives 720 / 480 = 1.5, the upper limit; a shorter side of 600 gives 1.25,
  // and 320 would give 0.67 but is raised to 0.7.
  return std::clamp(shorter / kShorterSideAtFullSize, kMinScale, kMaxScale);
}

void UICanvas::Visit(const std::function<void(UIElement&, const Rect&)>& visit) const {
  VisitChildren(transform(),
                Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, Scale(),
                visit);
}

void UICanvas::OnGUI() {
  Gui::SetDepth(kDepth);
  const float scale = Scale();
  Visit([scale](UIElement& element, const Rect& rect) { element.Draw(rect, scale); });
  // A press on a panel's background stays there instead of reaching the menus below it.
  GuiEvent& event = GuiEvent::Current();
  if (event.type != GuiEventType::MouseDown) return;
  // This second walk comes after drawing so that buttons on a panel see the press before the panel
  // uses it up.
  Visit([&event](UIElement& element, const Rect& rect) {
    if (const auto* panel = dynamic_cast<const UIPanel*>(&element);
        panel && panel->background && rect.Contains(event.mousePosition))
      event.Use();
  });
}

UIButton* UICanvas::ButtonAt(glm::vec2 point) const {
  UIButton* top = nullptr;
  Visit([&](UIElement& element, const Rect& rect) {
    if (auto* button = dynamic_cast<UIButton*>(&element); button && button->interactable && rect.Contains(point))
      top = button;
  });
  return top;
}

// A tap presses the button where the finger lands, when it lifts over that same button.
void UICanvas::Update() {
  const float height = static_cast<float>(Screen::Height());
  for (const Touch& touch : Input::Touches()) {
    if (Platform::IsPhone() && touch.fingerId == InputModule::kMouseFingerId) continue;  // a click already
    // Touches count y from the bottom and rectangles from the top: at height 720, a touch at y 700
    // is 20 below the top edge.
    const glm::vec2 point{touch.position.x, height - touch.position.y};
    const auto press = std::ranges::find(presses_, touch.fingerId, &FingerPress::fingerId);
    if (touch.phase == TouchPhase::Began) {
      // Drops a press left over under the same finger id, so a finger has at most one entry.
      if (press != presses_.end()) presses_.erase(press);
      if (UIButton* button = ButtonAt(point)) presses_.push_back({touch.fingerId, button});
    } else if (press != presses_.end() && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
      UIButton* button = press->button.Get();
      // Erased before Press runs the button's operation, so a lifted or cancelled finger leaves no
      // entry behind. The button is read out first because erasing invalidates the iterator.
      presses_.erase(press);
      // The button is looked up again because it may have moved, been hidden or been covered since
      // the finger landed. A cancelled touch presses nothing.
      if (button && touch.phase == TouchPhase::Ended && ButtonAt(point) == button) button->Press();
    }
  }
}

}  // namespace engine
