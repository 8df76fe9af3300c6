#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "player/Axis.h"

namespace player {

// Turns its object by the look axes ("Mouse X" turns, "Mouse Y" looks up and down). The natural
// arrangement is one about Y on the player object, so walking follows the view, and one about X on
// its camera.
class MouseLook : public engine::Component {
 public:
  Axis axis = Axis::X_AND_Y;
  float sensitivity = 5.0f;  // degrees per unit of look-axis change
  float minimumY = -90.0f;   // pitch limits, degrees; a positive pitch looks down
  float maximumY = 90.0f;
  glm::vec2 angles{0.0f};  // target pitch (x) and yaw (y), degrees

  static engine::FieldTable Fields();

  void Start() override;
  void Update() override;

  // Rotation per second towards the target, as a fraction of the way; a slow frame jumps straight there.
  static constexpr float kSmoothing = 25.0f;
};

}  // namespace player
