/*
 * Switching takes two steps: SwitchWeapon records the chosen number and asks the current gun to go
 * out, and the callback passed along then makes the chosen gun current. Between the two,
 * currentGunNum is already the new gun's while currentGun is still the old one.
 */
#include "fpskit/weapons/O_WeaponControls.h"

#include "engine/core/Log.h"
#include "fpskit/core/M_GenericAgent.h"

namespace fpskit {

void O_WeaponControls::Init(const O_GeneralInfo& info) {
  guns.clear();
  currentGun = nullptr;
  if (info.agent)
    for (M_GenericGun* gun : info.agent->gameObject().GetComponentsInChildren<M_GenericGun>()) guns.emplace_back(gun);
  if (guns.empty()) {
    engine::Log::Error("Weapon controls without guns: the agent carries none");
    return;
  }
  currentGun = guns.front();
}

int32_t O_WeaponControls::SwitchWeapon() {
  if (guns.empty()) return currentGunNum;
  // With three guns, number 2 gives (2 + 1) % 3 = 0.
  return SwitchWeapon((currentGunNum + 1) % static_cast<int32_t>(guns.size()));
}

int32_t O_WeaponControls::SwitchWeapon(int32_t weaponNum) {
  if (weaponNum >= 0 && weaponNum < static_cast<int32_t>(guns.size())) currentGunNum = weaponNum;
  if (!currentGun) return currentGunNum;
  del = [this] { WeaponJustSwitchedOut(); };
  currentGun->SwitchOutWeapon(del);
  return currentGunNum;
}

void O_WeaponControls::WeaponJustSwitchedOut() {
  if (currentGunNum >= static_cast<int32_t>(guns.size())) return;
  currentGun = guns[currentGunNum];
  if (currentGun) currentGun->SwitchInWeapon();
}

}  // namespace fpskit
