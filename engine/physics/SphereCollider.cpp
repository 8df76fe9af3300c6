/*
 * Describes a ball to the physics code by its unscaled centre and radius, and lists Collider's
 * shared fields after its own.
 */
#include "engine/physics/SphereCollider.h"

#include <cfloat>

namespace engine {

FieldTable SphereCollider::Fields() {
  return FieldTable()
      .Add("center", &SphereCollider::center)
      .Add("radius", &SphereCollider::radius, 0.0, FLT_MAX)
      .Inherit(BaseFields());
}

ColliderShape SphereCollider::Shape() const {
  return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

}  // namespace engine
