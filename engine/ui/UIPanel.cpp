#include "engine/ui/UIPanel.h"

#include "engine/gui/Gui.h"

namespace engine {

FieldTable UIPanel::Fields() {
  return FieldTable().Add("background", &UIPanel::background).Inherit(UIElement::Fields());
}

void UIPanel::Draw(const Rect& rect, float scale) {
  if (!background) return;
  GuiStyle style = Gui::Skin().box.Scaled(scale);
  style.normal.background.a = 1.0f;  // a panel hides what lies behind it
  Gui::Box(rect, {}, style);
}

}  // namespace engine
