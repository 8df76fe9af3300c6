#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// A directional light shining along its object's forward. The renderer lights the materials of
// every camera's view with the first live light: shaders read _LightDirection (xyz, the way the
// light travels, world space) and _LightColor (rgb: colour × intensity; black without a light).
class Light : public Component {
 public:
  glm::vec4 color{1.0f};
  float intensity = 1.0f;

  Light() = default;
  Light(const Light&) = default;
  ~Light() override;

  static FieldTable Fields();
  // The live light that became live first; null when there is none.
  static Light* First();

  glm::vec3 Direction() const;
  glm::vec3 Radiance() const { return glm::vec3(color) * intensity; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
