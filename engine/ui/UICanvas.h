#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Rect.h"

namespace engine {

class UIButton;
class UIElement;

// The root of a retained UI: draws the elements on the objects below it, over the immediate-mode
// GUI, and presses its buttons by mouse (through the GUI) and by touch.
class UICanvas : public Component {
 public:
  // The factor reference pixels are multiplied by: from the screen's shorter side, so that the UI
  // fits a small screen and is large enough to press on a large one.
  static float Scale();

  void Update() override;
  void OnGUI() override;
  // The shown elements in drawing order (parents before children) with their rectangles.
  void Visit(const std::function<void(UIElement&, const Rect&)>& visit) const;

 private:
  UIButton* ButtonAt(glm::vec2 point) const;

  struct FingerPress {
    int fingerId;
    Ref<UIButton> button;
  };
  std::vector<FingerPress> presses_;
};

}  // namespace engine
