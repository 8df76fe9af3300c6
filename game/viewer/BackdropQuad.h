#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/Mesh.h"

namespace game {

// Gives its object a flat square facing up, `size` across (x, z) and centred on it, with texture
// coordinates 0..1 over it: the sea and the marker of the viewer's backdrop.
class BackdropQuad : public engine::Component {
 public:
  glm::vec2 size{1.0f};

  static engine::FieldTable Fields();
  void Awake() override;

  static std::shared_ptr<engine::Mesh> BuildMesh(glm::vec2 size);
};

}  // namespace game
