#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Turns its object while the right mouse button is held, as if the pointer rolled a ball facing
// the main camera. It reads the platform's pointer directly: the input facade reports no look
// movement while the pointer is free. On a phone, a finger that lands in the screen's middle band
// turns it the same way.
class Trackball : public engine::Component {
 public:
  static constexpr float kDegreesPerUnit = 5.0f;
  // The share of the screen's width, centred, where a finger turns the object; what lies either
  // side belongs to the lists around it.
  static constexpr float kTouchBand = 0.4f;

  // The camera-space axis for the pointer at `pointer` (pixels, origin bottom left) on a screen of
  // `screen` pixels, moved by `delta` ("Mouse X", "Mouse Y"); zero when the drag turns nothing.
  static glm::vec3 Axis(glm::vec2 pointer, glm::vec2 delta, glm::ivec2 screen);

  void Update() override;

 private:
  void Turn(glm::vec2 pointer, glm::vec2 delta);
  bool fingerTurns_ = false;  // on a phone: the current finger landed in the band
};

}  // namespace game
