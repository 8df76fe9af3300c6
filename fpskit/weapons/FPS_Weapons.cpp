/*
 * Keeps a shared list of weapon records and a position in it that marks the current one. A normal
 * switch calls the current weapon's HideWeapon and moves the position at once; the new weapon's
 * ShowWeapon runs later, when FinishedHiding is called. The position stays inside the list, or at
 * 0 when it is empty, so the methods can index with it once they know the list has entries.
 */
#include "fpskit/weapons/FPS_Weapons.h"

#include <algorithm>

namespace fpskit {

namespace {
void Run(const std::function<void()>& action) {
  if (action) action();
}
}  // namespace

engine::FieldTable FPS_Weapons::Weapon::Fields() {
  return engine::FieldTable().Add("name", &Weapon::name).Add("index", &Weapon::index);
}

void FPS_Weapons::AddWeapon(Weapon& weapon) { weaponList.push_back(&weapon); }

void FPS_Weapons::RemoveWeapon(const Weapon& weapon) {
  const auto it = std::ranges::find(weaponList, &weapon);
  if (it == weaponList.end()) return;
  const auto position = static_cast<int32_t>(it - weaponList.begin());
  weaponList.erase(it);
  // Later entries move down one place: with position 2 current, removing position 0 makes it 1,
  // still the same weapon.
  if (position < currentWeaponIndex) --currentWeaponIndex;
  if (currentWeaponIndex >= static_cast<int32_t>(weaponList.size())) currentWeaponIndex = 0;
}

template <class Matches>
void FPS_Weapons::SwitchTo(Matches matches) {
  for (size_t p = 0; p < weaponList.size(); ++p)
    if (matches(*weaponList[p])) {
      // Hides whichever weapon is current at this moment, which from the second match on is the
      // previous match.
      Run(weaponList[currentWeaponIndex]->HideWeapon);
      currentWeaponIndex = static_cast<int32_t>(p);
    }
}

void FPS_Weapons::SwitchWeapon(int32_t index) {
  SwitchTo([index](const Weapon& w) { return w.index == index; });
}

void FPS_Weapons::SwitchWeapon(const std::string& name) {
  SwitchTo([&name](const Weapon& w) { return w.name == name; });
}

void FPS_Weapons::SwitchWeapon() {
  if (weaponList.empty()) return;
  Run(weaponList[currentWeaponIndex]->HideWeapon);
  // Wraps at the end: of three weapons, position 2 is followed by (2 + 1) % 3 = 0. A lone weapon
  // is hidden and stays current.
  currentWeaponIndex = (currentWeaponIndex + 1) % static_cast<int32_t>(weaponList.size());
}

void FPS_Weapons::ForceSwitchWeapon(int32_t index) {
  for (size_t p = 0; p < weaponList.size(); ++p)
    if (weaponList[p]->index == index) {
      currentWeaponIndex = static_cast<int32_t>(p);
      FinishedHiding();
    }
}

void FPS_Weapons::FinishedHiding() {
  if (Weapon* current = GetCurrentWeapon()) Run(current->ShowWeapon);
}

FPS_Weapons::Weapon* FPS_Weapons::GetCurrentWeapon() {
  return weaponList.empty() ? nullptr : weaponList[currentWeaponIndex];
}

}  // namespace fpskit
