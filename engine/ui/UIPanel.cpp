#include "engine/ui/UIPanel.h"

#include "engine/gui/Gui.h"

namespace engine {

FieldTable UIPanel::Fields() { return FieldTable().Add("background", &UIPanel::background).Inherit(UIElement::Fields()); }

void UIPanel::Draw(const Rect& rect, float scale) {
  if (background) Gui::Box(rect, {}, Gui::Skin().box.Scaled(scale));
}

}  // namespace engine
