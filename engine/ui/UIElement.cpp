/*
 * Works out where an element's rectangle lies inside its parent's from an anchor, an offset and a
 * size, and lists those three as fields.
 */
#include "engine/ui/UIElement.h"

namespace engine {
namespace {
// Relies on the enumerators running row by row, three to a row: Right is 5, so 5 % 3 = 2 gives x
// 1.0 and 5 / 3 = 1 gives y 0.5.
glm::vec2 Fraction(UIAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

FieldTable UIElement::Fields() {
  return FieldTable()
      .AddEnum("anchor", &UIElement::anchor,
               {{"TopLeft", UIAnchor::TopLeft},
                {"Top", UIAnchor::Top},
                {"TopRight", UIAnchor::TopRight},
                {"Left", UIAnchor::Left},
                {"Center", UIAnchor::Center},
                {"Right", UIAnchor::Right},
                {"BottomLeft", UIAnchor::BottomLeft},
                {"Bottom", UIAnchor::Bottom},
                {"BottomRight", UIAnchor::BottomRight}})
      .Add("offset", &UIElement::offset)
      .Add("size", &UIElement::size, 0.0, 1.0e5);
}

Rect UIElement::Place(const Rect& parent, float scale) const {
  const glm::vec2 f = Fraction(anchor), scaledSize = size * scale;
  // The last term lays the element's own matching point on the anchor: at Right in a parent 200
  // wide, an element 50 wide without offset starts at 150.
  const glm::vec2 corner = parent.Position() + f * parent.Size() + offset * scale - f * scaledSize;
  return {corner.x, corner.y, scaledSize.x, scaledSize.y};
}

}  // namespace engine
