#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// Carries its object back and forth along a path at a steady speed, turning it about the world's
// up axis as it goes; it moves in the physics step, where a rider's motor meets it.
class MovingPlatform : public engine::Component {
 public:
  std::vector<glm::vec3> path;  // points after the start, as offsets from where the object starts (parent space)
  float speed = 1.5f;           // units per second along the path
  float turnSpeed = 20.0f;      // degrees per second about y; negative turns the other way

  static engine::FieldTable Fields();

  void Awake() override;
  void FixedUpdate() override;

  // Where the object stands after travelling `distance` from its start, going back at each end.
  glm::vec3 PositionAt(float distance) const;

 private:
  glm::vec3 start_{0.0f};
  float travelled_ = 0.0f;
};

}  // namespace fpskit
