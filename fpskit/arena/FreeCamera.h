#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// A camera that flies: the movement axes ("Horizontal", "Vertical": WASD, the arrows, or the
// on-screen stick) move it along its view, E rises and Q sinks. It looks with the look axes while
// the right mouse button is held (the pointer hidden and locked meanwhile), and always on a phone, where
// dragging the look area turns it.
class FreeCamera : public engine::Component {
 public:
  float speed = 6.0f;        // units per second
  float sensitivity = 3.0f;  // degrees per unit of look axis
  float minimumPitch = -89.0f;
  float maximumPitch = 89.0f;

  static engine::FieldTable Fields();

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The mouse button that turns the view on a desktop.
  static constexpr int kLookButton = 1;

 private:
  void CapturePointer(bool captured);

  glm::vec2 angles_{0.0f};  // pitch (x) and yaw (y), degrees
  bool capturedPointer_ = false;
};

}  // namespace fpskit
