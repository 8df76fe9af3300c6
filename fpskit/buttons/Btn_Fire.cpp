/*
 * Turns touches and, off the phone, the held left mouse button into calls to Fire(). Awake picks
 * the input mode and binds the touch handlers into btnInfo, which is registered from OnEnable
 * until OnDisable. The weapon is looked up afresh on each shot, so a weapon switch needs no notice
 * here.
 */
#include "fpskit/buttons/Btn_Fire.h"

#include "engine/gfx/MeshRenderer.h"
#include "engine/platform/Platform.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/weapons/FPS_Weapons.h"

namespace fpskit {

namespace {
constexpr int kLeftMouseButton = 0;
}

engine::FieldTable Btn_Fire::FireButtonProperties::Fields() {
  return engine::FieldTable()
      .Add("meshRend", &FireButtonProperties::meshRend)
      .Add("dragDivider", &FireButtonProperties::dragDivider);
}

engine::FieldTable Btn_Fire::Fields() {
  return engine::FieldTable()
      .Add("btnInfo", &Btn_Fire::btnInfo)
      .Add("fireBtn", &Btn_Fire::fireBtn)
      .Add("isComputerControlled", &Btn_Fire::isComputerControlled);
}

void Btn_Fire::Reset() { fireBtn.meshRend = GetComponent<engine::MeshRenderer>(); }

void Btn_Fire::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

void Btn_Fire::OnEnable() { FPS_Input::AddButton(btnInfo); }
void Btn_Fire::OnDisable() { FPS_Input::RemoveButton(btnInfo); }

void Btn_Fire::Update() {
  if (isComputerControlled && engine::Input::GetMouseButton(kLeftMouseButton)) Fire();
}

void Btn_Fire::OnTouchDown(const engine::Touch&) { Fire(); }

// Aiming depends on there being a weapon, so without one the drag is dropped. With dragDivider at
// 2.5, a 10-pixel drag publishes 4 degrees, whatever the screen size.
void Btn_Fire::OnTouchHold(const engine::Touch& touch) {
  if (!Fire()) return;
  FPS_Events::InputRotationVector({touch.deltaPosition / fireBtn.dragDivider, 0});
}

// True means a weapon exists, even if its Fire handler is empty.
bool Btn_Fire::Fire() {
  FPS_Weapons::Weapon* weapon = FPS_Weapons::GetCurrentWeapon();
  if (!weapon) return false;
  if (weapon->Fire) weapon->Fire();
  return true;
}

}  // namespace fpskit
