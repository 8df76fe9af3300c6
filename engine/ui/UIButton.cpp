/*
 * Draws a button through the immediate-mode GUI and, on a press, looks up an operation by name on
 * the target's components. Clicks found while drawing and direct calls both end in Press, which
 * holds the checks for interactable and for one press a frame.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"

namespace engine {

FieldTable UIButton::Fields() {
  return FieldTable()
      .Add("text", &UIButton::text)
      .Add("image", &UIButton::image)
      .Add("interactable", &UIButton::interactable)
      .Add("target", &UIButton::target)
      .Add("operation", &UIButton::operation)
      .Inherit(UIElement::Fields());
}

void UIButton::Draw(const Rect& rect, float scale) {
  const GuiContent content(text, image.get());
  if (!interactable) {
    // The style is a local copy, so halving its alpha fades this button's text and leaves the
    // shared skin alone.
    GuiStyle style = Gui::Skin().box.Scaled(scale);
    style.normal.textColor.a *= 0.5f;
    Gui::Box(rect, content, style);
    return;
  }
  if (Gui::Button(rect, content, Gui::Skin().button.Scaled(scale))) Press();
}

void UIButton::Press() {
  if (!interactable || pressedFrame_ == Time::FrameCount()) return;
  // Noted before the lookup, so a failed press also uses up the frame and logs its error once.
  pressedFrame_ = Time::FrameCount();
  if (GameObject* object = target.Get())
    for (Component* component : object->GetComponents<Component>())
      if (const auto* type = ComponentTypes::Find(typeid(*component)))
        if (const Operation* found = type->fields.FindOperation(operation)) {
          // The first component with a matching operation takes the call. Returning at once also
          // means the component list is not walked further after the operation has run.
          found->call(*component);
          return;
        }
  Log::Error(
      Cat("Button \"", gameObject().Name(), "\": no component on its target has the operation \"", operation, "\""));
}

}  // namespace engine
