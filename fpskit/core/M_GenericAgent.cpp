/*
 * Relays an agent's calls in two ways: most methods publish one event, whose listeners do the
 * work, while the input methods walk the button list and call the buttons. Update publishes its
 * event and runs neither KeyboardInput nor FingerInput, so their caller sets the pace. Both depend
 * on btnSetup: the list must have been filled, and touches need its camera to hit a button. A
 * button hears about input twice over, through its own handlers when it is the one meant and
 * through the Info and Information calls that go to the whole list.
 */
#include "fpskit/core/M_GenericAgent.h"

#include "engine/gfx/Camera.h"
#include "engine/physics/Collider.h"
#include "fpskit/buttons/M_GenericButton.h"
#include "fpskit/core/TouchDispatch.h"

namespace fpskit {

namespace {
constexpr int kMouseButtons = 3;
}

engine::FieldTable M_GenericAgent::SetupInfo::Fields() {
  return engine::FieldTable().Add("btnList", &SetupInfo::btnList).Add("guiCam", &SetupInfo::guiCam);
}

// info is not in the table; Awake builds it anew from the agent.
engine::FieldTable M_GenericAgent::Fields() {
  return engine::FieldTable()
      .Add("btnSetup", &M_GenericAgent::btnSetup)
      .Add("agentMovement", &M_GenericAgent::agentMovement);
}

M_GenericAgent::M_GenericAgent() { ReceiveMessages(); }

// Copies the setup, the movement and info; the events are not taken from other.
M_GenericAgent::M_GenericAgent(const M_GenericAgent& other)
    : Component(other), btnSetup(other.btnSetup), agentMovement(other.agentMovement), info(other.info) {}

void M_GenericAgent::ReceiveMessages() {
  // TakeDamage is overloaded, so its bare address would be ambiguous and the cast picks one. The
  // plain number ends up at OnTakeDamage, the damage object at OnTakeDamageObj.
  Receive("TakeDamage", static_cast<void (M_GenericAgent::*)(int32_t)>(&M_GenericAgent::TakeDamage));
  Receive("TakeDamage", static_cast<void (M_GenericAgent::*)(const O_DamageObj&)>(&M_GenericAgent::TakeDamage));
}

void M_GenericAgent::SetButtonSetupVariables() {
  // The list is rebuilt, not extended: entries from outside the agent's hierarchy are dropped, and
  // no button is listed twice, which would call it twice per input.
  btnSetup.btnList.clear();
  for (M_GenericButton* button : gameObject().GetComponentsInChildren<M_GenericButton>())
    btnSetup.btnList.emplace_back(button);
}

void M_GenericAgent::Reset() { SetButtonSetupVariables(); }
void M_GenericAgent::Awake() { info = O_GeneralInfo(*this); }
void M_GenericAgent::Update() { OnAgentUpdate.Publish(); }
void M_GenericAgent::FixedUpdate() { OnAgentFixedUpdate.Publish(); }
void M_GenericAgent::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  OnEventControllerColliderHit.Publish(hit);
}

void M_GenericAgent::InputMovementVector(const glm::vec3& movement) { OnInputMovementVector.Publish(movement); }
void M_GenericAgent::InputRotationVector(const glm::vec3& rotation) { OnInputRotationVector.Publish(rotation); }
void M_GenericAgent::InputFire() { OnInputFire.Publish(); }
void M_GenericAgent::InputCrouch(bool isCrouching) { OnInputCrouch.Publish(isCrouching); }
void M_GenericAgent::InputJump(bool isJumping) { OnInputJump.Publish(isJumping); }
void M_GenericAgent::SwitchWeapon(int32_t num) { OnSwitchWeapon.Publish(num); }
void M_GenericAgent::DisableAgent() { OnDisableAgent.Publish(); }
void M_GenericAgent::EnableAgent() { OnEnableAgent.Publish(); }
void M_GenericAgent::TakeDamage(int32_t damage) { OnTakeDamage.Publish(damage); }
void M_GenericAgent::TakeDamage(const O_DamageObj& damage) { OnTakeDamageObj.Publish(damage); }
void M_GenericAgent::Death() { OnEventDeath.Publish(); }
// Passed on by non-const reference, so listeners can change the caller's own object.
void M_GenericAgent::Modify(O_Modifier& modifier) { OnModify.Publish(modifier); }

// Walked by index, as a call may refill the list; buttons destroyed since it was filled are skipped.
template <class Call>
void M_GenericAgent::ForEachButton(Call call) const {
  // The size is read on each pass: a list that shrinks ends the walk early, and one that grows is
  // walked to its new end.
  for (size_t i = 0; i < btnSetup.btnList.size(); ++i)
    if (M_GenericButton* button = btnSetup.btnList[i].Get()) call(*button);
}

// Announces a name to the list without reading the keyboard and without calling OnKeyboardDown on
// the button of that name.
void M_GenericAgent::InputKeyboardDown(const std::string& buttonName) {
  ForEachButton([&](M_GenericButton& b) { b.KeyboardDownInfo(buttonName); });
}
void M_GenericAgent::InputKeyboardHold(const std::string& buttonName) {
  ForEachButton([&](M_GenericButton& b) { b.KeyboardHoldInfo(buttonName); });
}
void M_GenericAgent::InputKeybaordUp(const std::string& buttonName) {
  ForEachButton([&](M_GenericButton& b) { b.KeyboardUpInfo(buttonName); });
}

void M_GenericAgent::KeyboardInput() {
  ForEachButton([this](M_GenericButton& button) {
    const std::string name = button.btnInfo.buttonName;  // a call may rename the button
    // A button without a name has no key to look up but still gets the mouse calls below.
    if (!name.empty()) KeyboardStep(button, name);
    // Clicks go to each listed button wherever the pointer is; no ray is cast for the mouse.
    for (int click = 0; click < kMouseButtons; ++click) {
      if (engine::Input::GetMouseButtonDown(click)) button.MouseClickDown(click);
      if (engine::Input::GetMouseButton(click)) button.MouseClickHold(click);
      if (engine::Input::GetMouseButtonUp(click)) button.MouseClickUp(click);
    }
    // Sent on every call, also when the mouse rests and both axes are 0.
    button.MouseMoveInfo({engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"), 0.0f});
  });
}

// A failure here ends only this button's keyboard step.
void M_GenericAgent::KeyboardStep(M_GenericButton& button, const std::string& name) {
  // A throw in the down part also skips this button's hold and up parts for this call; its mouse
  // calls and the remaining buttons go on.
  try {
    if (engine::Input::GetButtonDown(name)) {
      button.OnKeyboardDown();
      // The announcement walks the whole list inside the walk of KeyboardInput, the pressed button
      // included. Two buttons sharing a name each announce it, so the list hears it twice.
      ForEachButton([&](M_GenericButton& b) { b.KeyboardDownInfo(name); });
    }
    // Tested apart from the press, not as an alternative to it, so one call can deliver down and
    // hold together.
    if (engine::Input::GetButton(name)) {
      button.OnKeyboardHold();
      ForEachButton([&](M_GenericButton& b) { b.KeyboardHoldInfo(name); });
    }
    if (engine::Input::GetButtonUp(name)) {
      button.OnKeyboardUp();
      ForEachButton([&](M_GenericButton& b) { b.KeyboardUpInfo(name); });
    }
  } catch (...) {
  }
}

void M_GenericAgent::FingerInput() {
  DispatchTouches([this](const engine::Touch& t) { TouchBegan(t); }, [this](const engine::Touch& t) { TouchHeld(t); },
                  [this](const engine::Touch& t) { TouchEnded(t); });
}

// Without a camera no ray is cast and the touch lands on no button.
void M_GenericAgent::TouchBegan(const engine::Touch& touch) {
  // One ray serves the whole walk: each button compares its collider with the same hit.
  std::optional<engine::RaycastHit> hit;
  if (const engine::Camera* camera = btnSetup.guiCam.Get())
    hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), camera->farClip,
                                   engine::kDefaultRaycastLayers, true);  // triggers make buttons too
  ForEachButton([&](M_GenericButton& button) {
    // The hit is tested first, so a button with no collider set is not taken for a match when the
    // ray meets nothing.
    if (hit && button.btnInfo.colBtn == hit->collider) {
      button.OnTouchDown(touch);
      // Bound only after OnTouchDown returns: the handler still sees the previous finger id, and
      // if it throws the button is not bound to this finger. The last finger to land is the one
      // the button follows.
      button.btnInfo.fingerId = touch.fingerId;
    }
    // Sent for each touch to each button, hit or not, so a button can react to touches elsewhere.
    button.DownInformation(touch);
  });
}

void M_GenericAgent::TouchHeld(const engine::Touch& touch) {
  ForEachButton([&](M_GenericButton& button) {
    // Goes by finger id and not by position, so a finger that slides off the button keeps holding
    // it.
    if (button.btnInfo.fingerId == touch.fingerId) button.OnTouchHold(touch);
    button.HoldInformation(touch);
  });
}

void M_GenericAgent::TouchEnded(const engine::Touch& touch) {
  ForEachButton([&](M_GenericButton& button) {
    if (button.btnInfo.fingerId == touch.fingerId) {
      button.OnTouchUp(touch);
      // Freed after OnTouchUp, which therefore still sees the finger's id; UpInformation below
      // already finds the button free.
      button.btnInfo.fingerId = M_GenericButton::kNoFinger;
    }
    button.UpInformation(touch);
  });
}

}  // namespace fpskit
