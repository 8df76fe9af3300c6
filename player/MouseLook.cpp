/*
 * Turns look input into a target pitch and yaw, then eases the object's local rotation towards it.
 * Start takes the first angles from the object's current rotation, so the view does not jump;
 * Update then accumulates input into `angles` on each frame.
 */
#include "player/MouseLook.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"

namespace player {

engine::FieldTable MouseLook::Fields() {
  return engine::FieldTable()
      .AddEnum("axis", &MouseLook::axis, {{"X", Axis::X}, {"Y", Axis::Y}, {"X_AND_Y", Axis::X_AND_Y}})
      .Add("sensitivity", &MouseLook::sensitivity, -50.0, 50.0)  // negative inverts the axis
      .Add("minimumY", &MouseLook::minimumY, -90.0, 90.0)
      .Add("maximumY", &MouseLook::maximumY, -90.0, 90.0)
      .Add("angles", &MouseLook::angles, -360.0, 360.0);
}

// Angles read back lie in [0, 360); the pitch limits are signed.
void MouseLook::Start() {
  const glm::vec3 euler = transform().EulerAngles();
  angles = {engine::SignedAngle(euler.x), engine::SignedAngle(euler.y)};
}

void MouseLook::Update() {
  using engine::TouchControls;
  // Looking up is a negative pitch.
  angles += glm::vec2(-TouchControls::GetAxis("Mouse Y"), TouchControls::GetAxis("Mouse X")) * sensitivity;
  // If the limits are crossed, the maximum wins: 30 and -10 give -10.
  angles.x = std::min(std::max(angles.x, minimumY), maximumY);  // not std::clamp: bad limits must not trap
  const glm::vec3 local = transform().LocalEulerAngles();
  // With a single axis, the other angle is read back from the object, so the target keeps it
  // instead of taking up the input added above.
  if (axis == Axis::Y) angles.x = engine::SignedAngle(local.x);
  if (axis == Axis::X) angles.y = engine::SignedAngle(local.y);
  const glm::quat target = engine::EulerToQuat({angles.x, angles.y, 0.0f});
  // At 0.02 s the step covers half of the remaining way; from 0.04 s on it covers all of it.
  const float t = std::min(std::max(kSmoothing * engine::Time::Delta(), 0.0f), 1.0f);
  transform().SetLocalRotation(glm::slerp(transform().LocalRotation(), target, t));
}

}  // namespace player
