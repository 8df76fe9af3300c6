#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "fpskit/core/O_GeneralInfo.h"
#include "fpskit/weapons/M_GenericGun.h"

namespace fpskit {

// An agent's guns in the generic design, switched by letting the current gun switch out and then
// switching in the chosen one. A pending switch calls back into this object, so the owner keeps it
// in place while a switch is under way.
class O_WeaponControls {
 public:
  std::vector<engine::Ref<M_GenericGun>> guns;
  engine::Ref<M_GenericGun> currentGun;
  int32_t currentGunNum = 0;
  std::function<void()> del;

  // Every gun on the agent's object and its active descendants; the first is current. An agent
  // without guns is logged, and switching then does nothing.
  void Init(const O_GeneralInfo& info);
  // The next gun, the first past the last; returns its number.
  int32_t SwitchWeapon();
  // Gun weaponNum when there is one, otherwise the current gun again; returns the number.
  int32_t SwitchWeapon(int32_t weaponNum);
  // Run by the old gun once it is out of the way.
  void WeaponJustSwitchedOut();
};

}  // namespace fpskit
