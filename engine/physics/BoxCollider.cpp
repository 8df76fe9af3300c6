/*
 * Registers the box's centre and size, the size with bounds of 0 and FLT_MAX, and describes both
 * as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include <cfloat>

namespace engine {

FieldTable BoxCollider::Fields() {
  return FieldTable()
      .Add("center", &BoxCollider::center)
      .Add("size", &BoxCollider::size, 0.0, FLT_MAX)
      .Inherit(BaseFields());
}

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .center = center, .size = size}; }

}  // namespace engine
