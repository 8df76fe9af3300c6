#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere ends along one axis of its object; `height` runs from end to end and
// is never less than the diameter.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z

  static FieldTable Fields();
  ColliderShape Shape() const override;
};

}  // namespace engine
