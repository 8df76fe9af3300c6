#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Mesh;
}

namespace game {

// The builder's marker: a wire cube slightly larger than a cell, centred on its object and drawn
// unlit in one colour. It gives its object the mesh filter and renderer to draw it when it wakes.
class BlockMarker : public engine::Component {
 public:
  float size = 1.02f;       // edge length of the cube, a little over a cell so it shows on the faces
  float thickness = 0.03f;  // of each edge bar
  glm::vec4 color{0.05f, 0.05f, 0.05f, 1.0f};

  static engine::FieldTable Fields();

  void Awake() override;

  // Twelve edge bars, each a closed box with faces wound clockwise seen from outside.
  static std::shared_ptr<engine::Mesh> BuildMesh(float size, float thickness);
};

}  // namespace game
