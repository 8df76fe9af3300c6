#pragma once
#include "engine/ui/UIElement.h"

namespace engine {

// A rectangle that groups its children; shown and hidden by activating its object.
class UIPanel : public UIElement {
 public:
  bool background = true;  // draws a box behind the children

  static FieldTable Fields();
  void Draw(const Rect& rect, float scale) override;
};

}  // namespace engine
