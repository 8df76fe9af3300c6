#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gui/Rect.h"

namespace engine {

// The point of its parent's rectangle an element is placed from; the element's own point of the
// same name sits there, moved by the offset.
enum class UIAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rectangle of the retained UI, drawn by the UICanvas above it while its object is active.
// Offset and size are reference pixels (GUI axes: y down), multiplied by the canvas's scale.
class UIElement : public Component {
 public:
  UIAnchor anchor = UIAnchor::Center;
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f, 40.0f};

  static FieldTable Fields();

  // This element's rectangle inside `parent`, in GUI pixels.
  Rect Place(const Rect& parent, float scale) const;
  virtual void Draw(const Rect& rect, float scale) = 0;
};

}  // namespace engine
