/*
 * Adds ammunition, pooled shots, clips and a read-out to the base gun's trigger pull. FireWeapon
 * runs the base first and goes on only if that changed weaponInfo.fireCounter. The pull then
 * either refills an empty magazine or spends one round on a bullet, a flash, a clip and the fire
 * events. Refill moves the rounds at once without waiting for its clip.
 */
#include "fpskit/weapons/Gun_Rifle.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Text.h"
#include "engine/fx/TextMesh.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"

namespace fpskit {

namespace {
using BulletPool = S_ObjectSpawner<engine::Transform, M_GenericBullet>;
using TransformPool = S_ObjectSpawner<engine::Transform>;
}  // namespace

engine::FieldTable Gun_Rifle::Fields() {
  return M_RegularGun::Fields()
      .Add("bullet", &Gun_Rifle::bullet)
      .Add("muzzleFlash", &Gun_Rifle::muzzleFlash)
      .Add("muzzleObj", &Gun_Rifle::muzzleObj)
      .Add("camObj", &Gun_Rifle::camObj)
      .Add("ammoCountTxt", &Gun_Rifle::ammoCountTxt)
      .Add("model", &Gun_Rifle::model)
      .Add("bulletsPerMag", &Gun_Rifle::bulletsPerMag, 1, 1000000)
      .Add("bulletCounter", &Gun_Rifle::bulletCounter, 0, 1000000)
      .Add("bulletsTotal", &Gun_Rifle::bulletsTotal, 0, 1000000);
}

void Gun_Rifle::OnDestroy() {
  // These pools are static and shared by class, so other guns' pools of the same families are
  // forgotten too.
  BulletPool::ClearOutDictionary();
  TransformPool::ClearOutDictionary();
}

// The base's fire-rate clock says whether this pull is a shot.
void Gun_Rifle::FireWeapon() {
  const float before = weaponInfo.fireCounter;
  M_RegularGun::FireWeapon();
  if (weaponInfo.fireCounter == before) return;
  // A pull on an empty magazine is used up by the refill; firing takes another pull.
  if (bulletCounter == 0) {
    Refill();
    return;
  }
  --bulletCounter;
  Shoot();
  Play("Fire");
  FPS_Events::WeaponFire();
  EventFireWeapon();
  UpdateReadOut();
}

void Gun_Rifle::Shoot() {
  if (bullet && camObj) {
    engine::Transform* shot = BulletPool::SpawnObject(*bullet, camObj->Position(), camObj->Rotation());
    if (M_GenericBullet* shoot = shot ? BulletPool::GetSavedComp(*shot) : nullptr) shoot->Shoot();
  }
  if (muzzleFlash && muzzleObj)
    if (engine::Transform* flash =
            TransformPool::SpawnObject(*muzzleFlash, muzzleObj->Position(), muzzleObj->Rotation()))
      flash->SetParent(muzzleObj.Get());
}

void Gun_Rifle::Refill() {
  // With a magazine of 30, none loaded and 12 in reserve, min(30, 12) moves 12, leaving 12 and 0.
  // A full magazine or an empty reserve gives 0, and then no clip plays.
  const int32_t moved = std::min(bulletsPerMag - bulletCounter, bulletsTotal);
  if (moved <= 0) return;
  bulletCounter += moved;
  bulletsTotal -= moved;
  Play("Reload");
  UpdateReadOut();
}

void Gun_Rifle::Play(const char* clip) const {
  // A model without a clip of this name is left as it is.
  if (model && model->State(clip)) model->Play(clip);
}

void Gun_Rifle::UpdateReadOut() const {
  if (ammoCountTxt) ammoCountTxt->text = engine::Cat("Ammo ", bulletCounter, " / ", bulletsTotal);
}

}  // namespace fpskit
