#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// The triangles of its object's MeshFilter mesh, as a static surface (never part of a rigid body).
// Casts hit only its front faces. The mesh is read again when the filter's mesh changes.
class MeshCollider : public Collider {
 public:
  static FieldTable Fields();
  ColliderShape Shape() const override;
};

}  // namespace engine
