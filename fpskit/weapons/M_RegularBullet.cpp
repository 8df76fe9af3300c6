/*
 * Turns one Shoot call into a ray cast and passes a hit on in a fixed order: impact effects,
 * damage message, push. Awake has to run first, because Shoot works through the references cached
 * there.
 */
#include "fpskit/weapons/M_RegularBullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "fpskit/pool/S_ObjectSpawner.h"

namespace fpskit {

engine::FieldTable M_RegularBullet::BulletInfo::Fields() {
  return engine::FieldTable()
      .Add("distance", &BulletInfo::distance, 0.0, 1.0e6)
      .Add("layerMask", &BulletInfo::layerMask)
      .Add("forceApplied", &BulletInfo::forceApplied);
}

M_RegularBullet::M_RegularBullet() { Receive("TakeDamage", &M_RegularBullet::TakeDamage); }

engine::FieldTable M_RegularBullet::Fields() {
  return engine::FieldTable()
      .Add("bulletInfo", &M_RegularBullet::bulletInfo)
      .Add("handleImpact", &M_RegularBullet::handleImpact)
      .Add("damageInfo", &M_RegularBullet::damageInfo);
}

void M_RegularBullet::Awake() {
  trans = &transform();
  obj = &gameObject();
}

void M_RegularBullet::OnDestroy() { S_ObjectSpawner<engine::Transform>::ClearOutDictionary(); }

void M_RegularBullet::Shoot() {
  if (!trans || !obj) return;  // never woken
  const glm::vec3 forward = trans->Forward();
  if (const auto hit =
          engine::Physics::Raycast(trans->Position(), forward, bulletInfo.distance, bulletInfo.layerMask)) {
    hitInfo = *hit;
    try {
      handleImpact.Impact(hitInfo);
      // SetObject overwrites the previous shot's hit in the bullet's one record and returns that
      // record as the payload; the damage amount and kinds stay as configured.
      hitInfo.gameObject().SendMessage("TakeDamage", damageInfo.SetObject(hitInfo, *trans));
      // Reached only when the effects and the message returned normally; an exception from either
      // skips the push.
      if (engine::Rigidbody* body = hitInfo.rigidbody())
        body->AddForceAtPosition(forward * bulletInfo.forceApplied, hitInfo.point);
    } catch (...) {
      // A receiver that fails must not keep the bullet out of its pool.
    }
  }
  // Stands outside the try, so a miss, a hit and a failed receiver all end here.
  obj->SetActive(false);
}

}  // namespace fpskit
