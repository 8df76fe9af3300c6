#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "fpskit/core/FPS_Root.h"

namespace fpskit {

// The hub design's process-wide weapon registry: which weapons exist, which one is current, and a
// switch that hides the current weapon and shows the next once the hidden one reports back
// through FinishedHiding. Weapons are listed by address: each owner adds its own record and
// removes it before the record dies.
class FPS_Weapons : public FPS_Root {
 public:
  struct Weapon {
    std::string name;
    int32_t index = 0;  // the weapon's number for switching
    // Installed by the gun; an action left empty does nothing.
    std::function<void()> Fire, HideWeapon, ShowWeapon, Reload;

    static engine::FieldTable Fields();
  };

  static void AddWeapon(Weapon& weapon);
  // Removes the first listing. The current weapon stays current; when it is the one removed, the
  // weapon after it takes its place (the first, past the end).
  static void RemoveWeapon(const Weapon& weapon);
  // Hides the current weapon and makes each weapon with that number current in turn: the last of
  // them is shown once the hidden weapon has finished hiding. No such weapon: nothing happens.
  static void SwitchWeapon(int32_t index);
  static void SwitchWeapon(const std::string& name);
  // Hides the current weapon and makes the next one current; an empty registry does nothing.
  static void SwitchWeapon();
  // Shows the weapon with that number at once, without hiding the current one.
  static void ForceSwitchWeapon(int32_t index);
  // Shows the current weapon.
  static void FinishedHiding();
  static const std::vector<Weapon*>& GetWeaponList() { return weaponList; }
  // Null when the registry is empty.
  static Weapon* GetCurrentWeapon();

 private:
  template <class Matches>
  static void SwitchTo(Matches matches);

  static inline std::vector<Weapon*> weaponList;
  static inline int32_t currentWeaponIndex = 0;  // a position in weaponList, not a weapon's index
};

}  // namespace fpskit
