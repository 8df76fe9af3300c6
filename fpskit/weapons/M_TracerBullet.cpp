/*
 * Casts one ray along the object's forward and hands a hit to the impact effects; a miss leaves
 * hitInfo as it was.
 */
#include "fpskit/weapons/M_TracerBullet.h"

#include "engine/core/Transform.h"

namespace fpskit {

engine::FieldTable M_TracerBullet::BulletInfo::Fields() {
  return engine::FieldTable().Add("distance", &BulletInfo::distance, 0.0, 1.0e6);
}

engine::FieldTable M_TracerBullet::Fields() {
  return engine::FieldTable()
      .Add("bulletInfo", &M_TracerBullet::bulletInfo)
      .Add("handleImpact", &M_TracerBullet::handleImpact);
}

void M_TracerBullet::Awake() { trans = &transform(); }

void M_TracerBullet::Shoot() {
  if (!trans) return;  // never woken
  // No layer mask is passed, so Raycast's own default decides what can be hit.
  if (const auto hit = engine::Physics::Raycast(trans->Position(), trans->Forward(), bulletInfo.distance)) {
    hitInfo = *hit;
    handleImpact.Impact(hitInfo);
  }
}

}  // namespace fpskit
