/*
 * Publishes look input on the hub from one of two sources: a finger's drag on the pad or, off the
 * phone, the mouse axes polled in Update. Both end in InputRotationVector, with yaw in x and pitch
 * in y. Awake binds the touch handlers, and btnInfo is registered only while the component is
 * enabled.
 */
#include "fpskit/buttons/Btn_RotatePlayer.h"

#include "engine/gfx/Screen.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

namespace {
constexpr float kReferenceWidth = 960.0f, kReferenceHeight = 640.0f;
}

engine::FieldTable Btn_RotatePlayer::RotatePlayerBtn::Fields() {
  return engine::FieldTable()
      .Add("rotatePlayerDivider", &RotatePlayerBtn::rotatePlayerDivider)
      .Add("mouseSensitivityX", &RotatePlayerBtn::mouseSensitivityX)
      .Add("mouseSensitivityY", &RotatePlayerBtn::mouseSensitivityY);
}

engine::FieldTable Btn_RotatePlayer::Fields() {
  return engine::FieldTable()
      .Add("btnInfo", &Btn_RotatePlayer::btnInfo)
      .Add("rotatePlayerBtn", &Btn_RotatePlayer::rotatePlayerBtn)
      .Add("isComputerControlled", &Btn_RotatePlayer::isComputerControlled);
}

void Btn_RotatePlayer::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_RotatePlayer::OnEnable() { FPS_Input::AddButton(btnInfo); }
void Btn_RotatePlayer::OnDisable() { FPS_Input::RemoveButton(btnInfo); }

// Publishes every frame, a still mouse included, so listeners also receive zero vectors.
void Btn_RotatePlayer::Update() {
  if (!isComputerControlled) return;
  FPS_Events::InputRotationVector({engine::Input::GetAxis("Mouse X") * rotatePlayerBtn.mouseSensitivityX,
                                   engine::Input::GetAxis("Mouse Y") * rotatePlayerBtn.mouseSensitivityY, 0});
}

// The divider grows with the screen, so dragging across the same share of it turns by the same
// angle. With a divider of 3, 1920 pixels of width give 3 * 1920 / 960 = 6, and a 12-pixel drag is
// 2 degrees, as 6 pixels are at 960.
void Btn_RotatePlayer::OnTouchHold(const engine::Touch& touch) {
  const glm::vec2 screen(engine::Screen::Size());
  const float divider = rotatePlayerBtn.rotatePlayerDivider;
  FPS_Events::InputRotationVector({touch.deltaPosition.x / (divider * screen.x / kReferenceWidth),
                                   touch.deltaPosition.y / (divider * screen.y / kReferenceHeight), 0});
}

// A final zero keeps a listener that stores the last value from turning on after the finger lifts.
void Btn_RotatePlayer::OnTouchUp(const engine::Touch&) { FPS_Events::InputRotationVector(glm::vec3(0.0f)); }

}  // namespace fpskit
