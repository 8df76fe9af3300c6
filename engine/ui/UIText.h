#pragma once
#include <string>

#include "engine/ui/UIElement.h"

namespace engine {

// A line of text centred in its rectangle.
class UIText : public UIElement {
 public:
  std::string text;
  float fontSize = 0.0f;  // reference pixels; 0: the skin's size

  static FieldTable Fields();
  void Draw(const Rect& rect, float scale) override;
};

}  // namespace engine
