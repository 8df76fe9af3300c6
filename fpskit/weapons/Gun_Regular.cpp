/*
 * Runs a gun through firing, reloading, showing and hiding, with canFire as the gate between them.
 * The registry drives it through four actions that Awake binds to this gun. Showing, hiding and
 * reloading clear canFire, start a clip and queue a finishing step. That step sets canFire again
 * after a show or reload; after a hide it switches the object off and reports to the registry,
 * which shows the weapon current by then. Shots come from class-level pools shared with other
 * guns.
 */
#include "fpskit/weapons/Gun_Regular.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/fx/TextMesh.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"

namespace fpskit {

namespace {
constexpr long long kReloadSoundDelaySamples = 22050;  // half a second at 44.1 kHz
using BulletPool = S_ObjectSpawner<engine::Transform, M_GenericBullet>;
using TransformPool = S_ObjectSpawner<engine::Transform>;
}  // namespace

engine::FieldTable Gun_Regular::WeaponInfo::Fields() {
  return engine::FieldTable()
      .Add("fireRate", &WeaponInfo::fireRate)
      .Add("fireCounter", &WeaponInfo::fireCounter)
      .Add("bullet", &WeaponInfo::bullet)
      .Add("gunGraphic", &WeaponInfo::gunGraphic)
      .Add("muzzleFlash", &WeaponInfo::muzzleFlash)
      .Add("muzzleObj", &WeaponInfo::muzzleObj)
      .Add("bulletsPerMag", &WeaponInfo::bulletsPerMag)
      .Add("bulletsTotal", &WeaponInfo::bulletsTotal)
      .Add("camObj", &WeaponInfo::camObj)
      .Add("ammoCountTxt", &WeaponInfo::ammoCountTxt)
      .Add("bulletCounter", &WeaponInfo::bulletCounter)
      .Add("reloadSFX", &WeaponInfo::reloadSFX)
      .Add("crosshair", &WeaponInfo::crosshair)
      .Add("crosshairObj", &WeaponInfo::crosshairObj);
}

engine::FieldTable Gun_Regular::Fields() {
  return engine::FieldTable()
      .Add("weaponInfo", &Gun_Regular::weaponInfo)
      .Add("weaponFPSObj", &Gun_Regular::weaponFPSObj)
      .Add("weaponAnimObj", &Gun_Regular::weaponAnimObj)
      .Add("simpleSpring", &Gun_Regular::simpleSpring)
      .Add("tBullTrans", &Gun_Regular::tBullTrans)
      .Add("canFire", &Gun_Regular::canFire);
}

// Also when the engine goes without destroying its scene: the registry must not keep this record.
Gun_Regular::~Gun_Regular() { FPS_Weapons::RemoveWeapon(weaponFPSObj); }

// The actions capture this gun's address. A copied gun starts with the actions of its original, so
// each one is replaced here before the record is listed.
void Gun_Regular::Awake() {
  weaponFPSObj.Fire = [this] { InputFire(); };
  weaponFPSObj.ShowWeapon = [this] { ShowWeapon(); };
  weaponFPSObj.HideWeapon = [this] { HideWeapon(); };
  weaponFPSObj.Reload = [this] { Reload(); };
  weaponAnimObj.Init();
  simpleSpring.Init();
  FPS_Weapons::AddWeapon(weaponFPSObj);
  gameObject().SetActive(false);
}

void Gun_Regular::Update() { simpleSpring.FixPosition(); }

void Gun_Regular::OnEnable() {
  weaponAnimObj.Enable();
  simpleSpring.Enable();
}

void Gun_Regular::OnDisable() {
  weaponAnimObj.Disable();
  simpleSpring.Disable();
  // Drops a pending finishing step, so none reaches a gun that is switched off. If that leaves
  // canFire false, the next show sets it again when it finishes.
  CancelInvoke();
}

void Gun_Regular::OnDestroy() {
  // The destructor removes the record as well; whichever call comes second finds nothing and
  // changes nothing.
  FPS_Weapons::RemoveWeapon(weaponFPSObj);
  // The pools are static, so this forgets those of every gun using these two families. The next
  // spawn from a template builds its pool anew.
  BulletPool::ClearOutDictionary();
  TransformPool::ClearOutDictionary();
}

void Gun_Regular::InputFire() {
  WeaponInfo& info = weaponInfo;
  const float now = engine::Time::Now();
  // With a fireRate of 0.2 and the last shot at 10.0, a pull at 10.1 is refused and one at 10.3
  // fires. An empty magazine goes to the branch below whatever the clock says, and reloads if
  // there is a reserve.
  if (now - info.fireCounter > info.fireRate && canFire && info.bulletCounter > 0) {
    info.fireCounter = now;
    weaponAnimObj.InputName("Fire");
    FPS_Events::WeaponFire();
    --info.bulletCounter;
    if (SpawnShot() && !UpdateReadOut()) engine::Log::Error("Gun " + gameObject().Name() + " has no ammoCountTxt");
  } else if (info.bulletCounter == 0 && info.bulletsTotal != 0 && canFire) {
    Reload();
  }
}

bool Gun_Regular::SpawnShot() {
  const WeaponInfo& info = weaponInfo;
  if (info.bullet) {
    if (!info.camObj) {
      engine::Log::Error("Gun " + gameObject().Name() + " has a bullet but no camObj");
      return false;
    }
    tBullTrans = BulletPool::SpawnObject(*info.bullet, info.camObj->Position(), info.camObj->Rotation());
    // The pool saved this component when it made the copy, so no search of the object is needed.
    // Without one the bullet is placed but not shot.
    if (M_GenericBullet* shot = tBullTrans ? BulletPool::GetSavedComp(*tBullTrans) : nullptr) shot->Shoot();
  }
  if (info.muzzleFlash) {
    if (!info.muzzleObj) {
      engine::Log::Error("Gun " + gameObject().Name() + " has a muzzleFlash but no muzzleObj");
      return false;
    }
    // Replaces the bullet's reference, so with both templates set tBullTrans ends up as the flash.
    tBullTrans = TransformPool::SpawnObject(*info.muzzleFlash, info.muzzleObj->Position(), info.muzzleObj->Rotation());
    // As a child of the muzzle the flash moves along with the gun.
    if (tBullTrans) tBullTrans->SetParent(info.muzzleObj.Get());
  }
  return true;
}

bool Gun_Regular::UpdateReadOut() const {
  if (!weaponInfo.ammoCountTxt) return false;
  weaponInfo.ammoCountTxt->text = engine::Cat("Bullets: ", weaponInfo.bulletCounter, "/", weaponInfo.bulletsTotal);
  return true;
}

void Gun_Regular::After(float seconds, void (Gun_Regular::*step)()) {
  Invoke([this, step] { (this->*step)(); }, seconds);
}

void Gun_Regular::Reload() {
  CancelInvoke();
  if (!canFire) return;
  canFire = false;
  // The value InputName returns is the wait, so the rounds move only after that time, not when the
  // clip starts.
  After(weaponAnimObj.InputName("Reload"), &Gun_Regular::DoneReloading);
  if (auto* audio = GetComponent<engine::AudioSource>()) {
    audio->clip = weaponInfo.reloadSFX;
    audio->PlayDelayed(kReloadSoundDelaySamples);
  }
}

// Fills the magazine up to its size: rounds still loaded stay and are not topped past it.
void Gun_Regular::DoneReloading() {
  canFire = true;
  // With a magazine of 65 holding 10 and 30 in reserve, clamp(55, 0, 30) moves 30, leaving 40 and
  // 0. An overfull magazine gives a negative difference and moves nothing. The reserve must not be
  // negative, since clamp needs its upper bound at or above the lower.
  const int32_t moved =
      std::clamp(weaponInfo.bulletsPerMag - weaponInfo.bulletCounter, int32_t{0}, weaponInfo.bulletsTotal);
  weaponInfo.bulletCounter += moved;
  weaponInfo.bulletsTotal -= moved;
  UpdateReadOut();
}

void Gun_Regular::ShowWeapon() {
  CancelInvoke();
  // Switched on before the clip is asked for, because OnEnable is what enables the animation
  // object.
  gameObject().SetActive(true);
  canFire = false;
  After(weaponAnimObj.InputName("MoveIn"), &Gun_Regular::DoneShowingWeapon);
  UpdateReadOut();
  if (weaponInfo.crosshairObj)
    if (auto* renderer = weaponInfo.crosshairObj->GetComponent<engine::MeshRenderer>()) {
      // Slot 0 must exist before it is assigned.
      if (renderer->materials.empty()) renderer->materials.resize(1);
      renderer->materials[0] = weaponInfo.crosshair;
    }
}

void Gun_Regular::DoneShowingWeapon() { canFire = true; }

void Gun_Regular::HideWeapon() {
  CancelInvoke();
  canFire = false;
  // The object stays active until this step runs, so the move-out clip can be seen.
  After(weaponAnimObj.InputName("MoveOut"), &Gun_Regular::FinishedHiding);
}

// Hidden before the next weapon is shown, so that when that weapon is this one it ends shown.
void Gun_Regular::FinishedHiding() {
  gameObject().SetActive(false);
  FPS_Weapons::FinishedHiding();
}

}  // namespace fpskit
