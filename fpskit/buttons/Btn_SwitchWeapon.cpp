/*
 * Passes a tap or the "Switch Weapon" button to SwitchWeaponBtn, which asks FPS_Weapons for the
 * next weapon and limits how often that happens. Each switch that counts records its time, and
 * Ready() compares the clock with it. Awake binds the touch handlers and btnInfo is registered
 * while enabled.
 */
#include "fpskit/buttons/Btn_SwitchWeapon.h"

#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/platform/Platform.h"
#include "fpskit/weapons/FPS_Weapons.h"

namespace fpskit {

engine::FieldTable Btn_SwitchWeapon::SwitchWeaponBtn::Fields() {
  return engine::FieldTable()
      .Add("standingMat", &SwitchWeaponBtn::standingMat)
      .Add("crouchMat", &SwitchWeaponBtn::crouchMat)
      .Add("timeBeforeTouchAgain", &SwitchWeaponBtn::timeBeforeTouchAgain)
      .Add("weaponIndex", &SwitchWeaponBtn::weaponIndex)
      .Add("timeBeforeTouchCounter", &SwitchWeaponBtn::timeBeforeTouchCounter);
}

engine::FieldTable Btn_SwitchWeapon::Fields() {
  return engine::FieldTable()
      .Add("btnInfo", &Btn_SwitchWeapon::btnInfo)
      .Add("switchBtn", &Btn_SwitchWeapon::switchBtn)
      .Add("isComputerControlled", &Btn_SwitchWeapon::isComputerControlled);
}

// The comparison is strict. With a delay of 1 and a last switch at 10.0, a tap at 10.5 is refused
// and one at 11.2 passes. A counter still at 0 holds back switches until the clock has passed the
// delay.
bool Btn_SwitchWeapon::SwitchWeaponBtn::Ready() const {
  return engine::Time::Now() - timeBeforeTouchCounter > timeBeforeTouchAgain;
}

// With no weapon to read back, the switch does not count against the next one.
void Btn_SwitchWeapon::SwitchWeaponBtn::SwitchWeapon() {
  if (!Ready()) return;
  FPS_Weapons::SwitchWeapon();
  const FPS_Weapons::Weapon* current = FPS_Weapons::GetCurrentWeapon();
  if (!current) return;
  weaponIndex = current->index;
  timeBeforeTouchCounter = engine::Time::Now();
}

// Records the index asked for without reading the weapon back, unlike the overload above, but
// shares its delay.
void Btn_SwitchWeapon::SwitchWeaponBtn::SwitchWeapon(int32_t index) {
  if (!Ready()) return;
  FPS_Weapons::SwitchWeapon(index);
  weaponIndex = index;
  timeBeforeTouchCounter = engine::Time::Now();
}

void Btn_SwitchWeapon::Awake() {
  isComputerControlled = !engine::Platform::IsPhone();
  btnInfo.OnTouchDown = [this](const engine::Touch& t) { OnTouchDown(t); };
  btnInfo.OnTouchHold = [this](const engine::Touch& t) { OnTouchHold(t); };
  btnInfo.OnTouchUp = [this](const engine::Touch& t) { OnTouchUp(t); };
}

// Goes straight to FPS_Weapons, so it neither waits for the delay nor starts it.
void Btn_SwitchWeapon::Start() { FPS_Weapons::ForceSwitchWeapon(0); }
void Btn_SwitchWeapon::OnEnable() { FPS_Input::AddButton(btnInfo); }
void Btn_SwitchWeapon::OnDisable() { FPS_Input::RemoveButton(btnInfo); }

void Btn_SwitchWeapon::Update() {
  if (isComputerControlled && engine::Input::GetButtonDown("Switch Weapon")) switchBtn.SwitchWeapon();
}

}  // namespace fpskit
