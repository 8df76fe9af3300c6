#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// The mesh its object's MeshRenderer draws. Copies of the object share the mesh.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;

  static FieldTable Fields() { return FieldTable().AddOpaque("mesh", "Mesh"); }
};

}  // namespace engine
