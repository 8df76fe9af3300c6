/*
 * Declares a box collider, by default a cube of side 1 centred on zero.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static FieldTable Fields();
  ColliderShape Shape() const override;
};

}  // namespace engine
