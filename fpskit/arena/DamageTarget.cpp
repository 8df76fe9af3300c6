/*
 * Adds up the damage that arrives as "TakeDamage" messages and writes the total to a text mesh, if
 * one is set.
 */
#include "fpskit/arena/DamageTarget.h"

#include <algorithm>
#include <climits>

#include "engine/core/Text.h"
#include "engine/fx/TextMesh.h"
#include "fpskit/weapons/O_DamageObj.h"

namespace fpskit {

DamageTarget::DamageTarget() { Receive("TakeDamage", &DamageTarget::TakeDamage); }

engine::FieldTable DamageTarget::Fields() {
  return engine::FieldTable().Add("readOut", &DamageTarget::readOut).Add("damageTaken", &DamageTarget::damageTaken);
}

// Healing (negative damage) is counted too; the total saturates instead of wrapping.
void DamageTarget::TakeDamage(const O_DamageObj& damage) {
  // Widened to 64 bits before adding, so 2147483000 plus 1000 reaches the clamp as 2147484000 and
  // is stored as 2147483647.
  const int64_t total = int64_t{damageTaken} + damage.damageInfo.damage;
  damageTaken = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  Show();
}

void DamageTarget::Show() const {
  if (readOut) readOut->text = engine::Cat("Damage ", damageTaken);
}

}  // namespace fpskit
