/*
 * Swaps the forward speed limit of the agent's motor while the button is held, using the value
 * saved in Awake to put it back. Without an agent, every speed change is skipped.
 */
#include "fpskit/buttons/Btn_Sprint.h"

#include "fpskit/core/M_Agent_Regular.h"

namespace fpskit {

engine::FieldTable Btn_Sprint::Fields() {
  return engine::FieldTable()
      .Add("btnInfo", &Btn_Sprint::btnInfo)
      .Add("agent", &Btn_Sprint::agent)
      .Add("newSprintSpeed", &Btn_Sprint::newSprintSpeed)
      .Add("oldSpeed", &Btn_Sprint::oldSpeed);
}

// The motor's speed is read once, before any touch can change it, and replaces an oldSpeed set in
// the scene.
void Btn_Sprint::Awake() {
  if (agent) oldSpeed = agent->motor.movement.maxForwardSpeed;
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_Sprint::OnEnable() { FPS_Input::AddButton(btnInfo); }

void Btn_Sprint::OnDisable() {
  FPS_Input::RemoveButton(btnInfo);
  if (btnInfo.fingerId == FPS_Input::kNoFinger) return;
  btnInfo.fingerId = FPS_Input::kNoFinger;
  SetForwardSpeed(oldSpeed);
}

void Btn_Sprint::SetForwardSpeed(float speed) const {
  if (agent) agent->motor.movement.maxForwardSpeed = speed;
}

}  // namespace fpskit
