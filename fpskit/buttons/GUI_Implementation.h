#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// Builds a button's flat mesh, into its object's mesh filter, from arrays set in the scene.
class GUI_Implementation : public engine::Component {
 public:
  std::vector<glm::vec3> points;
  std::vector<int32_t> triangles;  // three vertex indices per triangle
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec3> normals;

  static engine::FieldTable Fields();

  // Without a mesh filter there is nothing to build; the mesh refuses triangles that do not fit.
  void Awake() override;
};

}  // namespace fpskit
