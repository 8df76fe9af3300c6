/*
 * Registers the capsule's fields, all but the centre with bounds, and hands their values on as a
 * ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cfloat>

namespace engine {

FieldTable CapsuleCollider::Fields() {
  // The bounds of direction, 0 to 2, match the three axes it can name.
  return FieldTable()
      .Add("center", &CapsuleCollider::center)
      .Add("radius", &CapsuleCollider::radius, 0.0, FLT_MAX)
      .Add("height", &CapsuleCollider::height, 0.0, FLT_MAX)
      .Add("direction", &CapsuleCollider::direction, 0, 2)
      .Inherit(BaseFields());
}

ColliderShape CapsuleCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Capsule,
          .center = center,
          .radius = radius,
          .height = height,
          .direction = direction};
}

}  // namespace engine
