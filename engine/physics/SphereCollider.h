#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scaled by the largest of its object's world scales.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  static FieldTable Fields();
  ColliderShape Shape() const override;
};

}  // namespace engine
