#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace fpskit {

// What a shot does to what it hits: the payload of the "TakeDamage" message. A bullet keeps one and
// fills in the hit of each shot.
struct O_DamageObj {
  enum class TypeOfDamage { Heavy = 0, Regular = 1, Light = 2, None = 3 };
  enum class WeaponType { Laser = 0, Projectile, Bomb, Gas, Dart, Evil, Heavenly, Explosion, Melee };

  struct GiveDamage {
    int32_t damage = 0;
    TypeOfDamage typeOfDamage = TypeOfDamage::Heavy;
    WeaponType weaponType = WeaponType::Laser;
    engine::RaycastHit hitInfo;
    engine::Ref<engine::Transform> trans;  // the bullet that caused it
    static engine::FieldTable Fields();
  };

  GiveDamage damageInfo;

  static engine::FieldTable Fields();
  O_DamageObj& SetObject(const engine::RaycastHit& hit, engine::Transform& trans);
};

}  // namespace fpskit
