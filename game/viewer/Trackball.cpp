/*
 * Turns mouse or one-finger drags into rotations of the object. Update picks the input source,
 * Axis maps the pointer onto a ball to get a camera-space axis, and Turn brings that axis into
 * world space and applies it. The mouse button takes precedence over touch.
 */
#include "game/viewer/Trackball.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/TouchControls.h"

namespace game {

glm::vec3 Trackball::Axis(glm::vec2 pointer, glm::vec2 delta, glm::ivec2 screen) {
  const int size = std::max(screen.x, screen.y);
  if (size <= 0) return glm::vec3(0.0f);
  const auto onSphere = [size](float p, int extent) {
    return std::clamp((p - static_cast<float>(extent / 2)) / static_cast<float>(size) * 2.0f, -1.0f, 1.0f);
  };
  // The longer side sets the scale for both directions, so the ball stays round. At the screen's
  // centre v is (0, 0, -1), and a drag to the right gives the axis (0, -1, 0).
  glm::vec3 v(onSphere(pointer.x, screen.x), onSphere(pointer.y, screen.y), 0.0f);
  v.z = -std::clamp(1.0f - glm::length(v), 0.0f, 1.0f);
  const glm::vec3 axis = glm::cross(glm::normalize(v), glm::vec3(delta, 0.0f));
  // A drag along v (at the ball's rim) has no turn; its cross product is zero or rounding noise.
  return glm::length(axis) > 1e-6f ? axis : glm::vec3(0.0f);
}

void Trackball::Update() {
  using engine::Input;
  if (Input::GetMouseButton(1)) {
    Turn(Input::MousePosition(), {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")});
    return;
  }
  if (!engine::TouchControls::OnScreen() || Input::TouchCount() != 1) {
    // A second finger ends the turn, and it resumes only after a new touch begins in the band.
    fingerTurns_ = false;
    return;
  }
  const engine::Touch& touch = Input::Touches().front();
  if (touch.phase == engine::TouchPhase::Began) {
    const float width = static_cast<float>(engine::Screen::Width());
    // Decided once, at landing: on a 1000-pixel screen between 300 and 700. The finger may then
    // leave the band and keep turning.
    fingerTurns_ = std::abs(touch.position.x - width * 0.5f) < width * kTouchBand * 0.5f;
  }
  if (fingerTurns_ && touch.phase == engine::TouchPhase::Moved)
    Turn(touch.position, touch.deltaPosition * engine::InputModule::kMouseAxisPerPixel);
}

void Trackball::Turn(glm::vec2 pointer, glm::vec2 delta) {
  const glm::vec3 axis = Axis(pointer, delta, engine::Screen::Size());
  // Normalizing a zero axis would put NaN into the rotation.
  if (axis == glm::vec3(0.0f)) return;
  const engine::Camera* camera = engine::Camera::Main();
  const glm::vec3 world = camera ? camera->transform().Rotation() * axis : axis;
  transform().Rotate(glm::normalize(world), glm::length(delta) * kDegreesPerUnit, true);
}

}  // namespace game
