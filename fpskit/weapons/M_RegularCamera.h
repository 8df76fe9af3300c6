#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/Camera.h"
#include "fpskit/weapons/O_Spring.h"

namespace fpskit {

// A camera that sways on a spring: the hub's movement and look input kick it away from the
// spring's target while this component is enabled, and each frame, after the character has moved,
// it is eased back.
class M_RegularCamera : public engine::Component {
 public:
  O_Spring::SimpleSpring simpleSpring;
  engine::Ref<engine::Transform> trans;
  glm::vec3 startingPosition{0.0f};
  engine::Ref<engine::Camera> camToChild;

  static engine::FieldTable Fields();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace fpskit
