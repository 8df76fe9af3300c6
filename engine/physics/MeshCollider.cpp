/*
 * Describes the mesh of the object's MeshFilter as a collider shape, with a null mesh when there
 * is no filter.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/gfx/MeshFilter.h"

namespace engine {

FieldTable MeshCollider::Fields() { return FieldTable().Inherit(BaseFields()); }

ColliderShape MeshCollider::Shape() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return {.kind = ColliderShape::Kind::Mesh, .mesh = filter ? filter->mesh.get() : nullptr};
}

}  // namespace engine
