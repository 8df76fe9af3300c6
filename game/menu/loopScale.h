#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace game {

// Pulses its object's local scale around `scale`: the target swings by sin of a phase that grows
// at `speed` radians a second, times `transisitionState`, and the scale follows it at a bounded rate.
class loopScale : public engine::Component {
 public:
  static constexpr float kMaxStepPerSecond = 10.0f;

  float speed = 1.0f;
  float count = 0.0f;
  glm::vec3 scale{1.0f};
  engine::Transform* thisTransform = nullptr;  // taken at start
  float transisitionState = 1.0f;

  static engine::FieldTable Fields();
  void Start() override;
  void Update() override;
};

}  // namespace game
