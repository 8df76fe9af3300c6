/*
 * Draws its text as a label with a copy of the skin's style, so the shared skin stays unchanged.
 */
#include "engine/ui/UIText.h"

#include "engine/gui/Gui.h"

namespace engine {

FieldTable UIText::Fields() {
  return FieldTable()
      .Add("text", &UIText::text)
      .Add("fontSize", &UIText::fontSize, 0.0, 500.0)
      .Inherit(UIElement::Fields());
}

void UIText::Draw(const Rect& rect, float scale) {
  GuiStyle style = Gui::Skin().label;
  if (fontSize > 0.0f) style.fontSize = fontSize;
  // Follows the font override so that a size given in reference pixels is scaled as well.
  style = style.Scaled(scale);
  style.alignment = TextAnchor::MiddleCenter;
  Gui::Label(rect, text, style);
}

}  // namespace engine
