/*
 * Publishes a movement vector on the hub, from a dragged thumb on a phone and from the input axes
 * elsewhere. FPS_Input gets btnInfo, whose callbacks drive the pad: touching down records the
 * finger and the centre, holding measures the offset from that centre, and lifting ends in
 * Release. Away from the phone, Update publishes the axes in each frame instead.
 */
#include "fpskit/buttons/Btn_DPad.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/gfx/Camera.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {

namespace {
constexpr float kKnobDistance = 50.0f;  // in front of the GUI camera
}

engine::FieldTable Btn_DPad::DPadBtn::Fields() {
  return engine::FieldTable()
      .Add("joystickGraphic", &DPadBtn::joystickGraphic)
      .Add("radiusForDPad", &DPadBtn::radiusForDPad);
}

engine::FieldTable Btn_DPad::Fields() {
  return engine::FieldTable()
      .Add("btnInfo", &Btn_DPad::btnInfo)
      .Add("dPadBtn", &Btn_DPad::dPadBtn)
      .Add("fingerDown", &Btn_DPad::fingerDown)
      .Add("isComputerControlled", &Btn_DPad::isComputerControlled)
      .Add("inputVec", &Btn_DPad::inputVec);
}

void Btn_DPad::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_DPad::OnEnable() { FPS_Input::AddButton(btnInfo); }

void Btn_DPad::OnDisable() {
  FPS_Input::RemoveButton(btnInfo);
  // No touch-up or Update may follow once disabled, so without this the last vector published
  // would stay in force.
  if (btnInfo.fingerId != FPS_Input::kNoFinger || isComputerControlled) Release();
}

void Btn_DPad::Update() {
  if (!isComputerControlled) return;
  inputVec = {engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical")};
  FPS_Events::InputMovementVector(inputVec);
}

void Btn_DPad::OnTouchDown(const engine::Touch& touch) {
  // Reported once per touch here, as OnTouchHold would repeat it for as long as the thumb stays
  // down.
  if (!HasRadius())
    engine::Log::Error(engine::Cat("Btn_DPad on ", gameObject().Name(), ": radiusForDPad is ", dPadBtn.radiusForDPad,
                                   "; it must be above 0, so the pad moves nothing"));
  btnInfo.fingerId = touch.fingerId;
  // The pad has no fixed centre: wherever the thumb lands becomes zero.
  fingerDown = {touch.position, 0};
  ShowKnob(true);
}

void Btn_DPad::OnTouchHold(const engine::Touch& touch) {
  if (!HasRadius()) return;  // a thumb resting where it landed would publish 0 / 0
  const glm::vec2 offset = (touch.position - glm::vec2(fingerDown)) / dPadBtn.radiusForDPad;
  // With a radius of 80, an offset of (40, 120) gives 0.5 and 1.5, and the latter is cut to 1.
  // Each axis is clamped by itself, so a diagonal can reach (1, 1).
  FPS_Events::InputMovementVector({std::clamp(offset.x, -1.0f, 1.0f), 0, std::clamp(offset.y, -1.0f, 1.0f)});
  // The knob is placed at the touch itself, so unlike the vector it is not held within the radius.
  if (dPadBtn.joystickGraphic && btnInfo.guiCam)
    dPadBtn.joystickGraphic->SetPosition(btnInfo.guiCam->ScreenPointToWorldPoint({touch.position, kKnobDistance}));
}

void Btn_DPad::OnTouchUp(const engine::Touch&) { Release(); }

void Btn_DPad::Release() {
  FPS_Events::InputMovementVector(glm::vec3(0.0f));
  btnInfo.fingerId = FPS_Input::kNoFinger;
  ShowKnob(false);
}

void Btn_DPad::ShowKnob(bool visible) const {
  if (dPadBtn.joystickGraphic) dPadBtn.joystickGraphic->gameObject().SetActive(visible);
}

}  // namespace fpskit
