/*
 * Describes the damage record's fields and stamps each shot's hit into it: the amount and kinds
 * are configured, the hit and its cause come from SetObject.
 */
#include "fpskit/weapons/O_DamageObj.h"

namespace fpskit {

engine::FieldTable O_DamageObj::GiveDamage::Fields() {
  using T = TypeOfDamage;
  using W = WeaponType;
  // hitInfo is listed by name and type only, without a member pointer; SetObject fills it.
  return engine::FieldTable()
      .Add("damage", &GiveDamage::damage)
      .AddEnum("typeOfDamage", &GiveDamage::typeOfDamage,
               {{"Heavy", T::Heavy}, {"Regular", T::Regular}, {"Light", T::Light}, {"None", T::None}})
      .AddEnum("weaponType", &GiveDamage::weaponType,
               {{"Laser", W::Laser},
                {"Projectile", W::Projectile},
                {"Bomb", W::Bomb},
                {"Gas", W::Gas},
                {"Dart", W::Dart},
                {"Evil", W::Evil},
                {"Heavenly", W::Heavenly},
                {"Explosion", W::Explosion},
                {"Melee", W::Melee}})
      .AddOpaque("hitInfo", "RaycastHit")
      .Add("trans", &GiveDamage::trans);
}

engine::FieldTable O_DamageObj::Fields() { return engine::FieldTable().Add("damageInfo", &O_DamageObj::damageInfo); }

// Returns this same object, not a copy, so a receiver that keeps a reference sees the next shot's
// hit replace this one.
O_DamageObj& O_DamageObj::SetObject(const engine::RaycastHit& hit, engine::Transform& trans) {
  damageInfo.hitInfo = hit;
  damageInfo.trans = &trans;
  return *this;
}

}  // namespace fpskit
