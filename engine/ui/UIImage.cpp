/*
 * Draws a texture over the rectangle it is handed, leaving the scale unused because Place has
 * already applied it to that rectangle.
 */
#include "engine/ui/UIImage.h"

#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"

namespace engine {

FieldTable UIImage::Fields() { return FieldTable().Add("texture", &UIImage::texture).Inherit(UIElement::Fields()); }

void UIImage::Draw(const Rect& rect, float) { Gui::DrawTexture(rect, texture.get()); }

}  // namespace engine
