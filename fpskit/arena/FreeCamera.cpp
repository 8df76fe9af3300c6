/*
 * Turns and flies a camera from the look and movement axes. Start copies the rotation into
 * angles_, and Update turns the view from those angles alone, so a rotation set by other code is
 * lost at the next look. Looking comes before moving, so movement follows the view just turned. On
 * a desktop capturedPointer_ follows the held button, which lets OnDisable free the cursor in
 * mid-look.
 */
#include "fpskit/arena/FreeCamera.h"

#include <algorithm>

#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

namespace fpskit {

using engine::Input;
using engine::Key;
using engine::TouchControls;

engine::FieldTable FreeCamera::Fields() {
  return engine::FieldTable()
      .Add("speed", &FreeCamera::speed, 0.0, 1000.0)
      .Add("sensitivity", &FreeCamera::sensitivity, -50.0, 50.0)  // negative inverts the look
      .Add("minimumPitch", &FreeCamera::minimumPitch, -90.0, 90.0)
      .Add("maximumPitch", &FreeCamera::maximumPitch, -90.0, 90.0);
}

void FreeCamera::Start() {
  const glm::vec3 euler = transform().EulerAngles();
  // The pitch limits are signed: 350 degrees has to be held as -10, or the first look would clamp
  // it to 89.
  angles_ = {engine::SignedAngle(euler.x), engine::SignedAngle(euler.y)};
}

void FreeCamera::Update() {
  const bool phone = TouchControls::OnScreen();
  const bool looking = phone || Input::GetMouseButton(kLookButton);
  if (!phone && looking != capturedPointer_) CapturePointer(looking);  // the facade looks with a captured pointer only
  if (looking) {
    // A positive pitch looks down, so pulling the view up lowers it.
    angles_ += glm::vec2(-TouchControls::GetAxis("Mouse Y"), TouchControls::GetAxis("Mouse X")) * sensitivity;
    // With a minimum of 10 and a maximum of -10 this gives -10, where std::clamp would be
    // undefined.
    angles_.x = std::min(std::max(angles_.x, minimumPitch), maximumPitch);  // bad limits must not trap
    transform().SetLocalEulerAngles({angles_.x, angles_.y, 0.0f});
  }
  const float rise = (TouchControls::GetKey(Key::E) ? 1.0f : 0.0f) - (TouchControls::GetKey(Key::Q) ? 1.0f : 0.0f);
  const glm::vec3 move = transform().Right() * TouchControls::GetAxis("Horizontal") +
                         transform().Forward() * TouchControls::GetAxis("Vertical") + engine::kUp * rise;
  // Shorter vectors are kept, so a stick pushed halfway flies at half speed.
  const glm::vec3 direction = glm::length(move) > 1.0f ? glm::normalize(move) : move;  // diagonals no faster
  transform().SetPosition(transform().Position() + direction * speed * engine::Time::Delta());
}

void FreeCamera::OnDisable() {
  if (capturedPointer_) CapturePointer(false);
}

void FreeCamera::CapturePointer(bool captured) {
  Input::SetCursorLocked(captured);
  Input::SetCursorVisible(!captured);
  capturedPointer_ = captured;
}

}  // namespace fpskit
