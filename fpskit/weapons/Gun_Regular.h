#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "fpskit/weapons/FPS_Weapons.h"
#include "fpskit/weapons/O_AnimationObj.h"
#include "fpskit/weapons/O_Spring.h"

namespace engine {
class AudioClip;
class Material;
class TextMesh;
}  // namespace engine

namespace fpskit {

// The hub design's gun: registered with FPS_Weapons, it fires pooled bullets from the camera with
// a pooled muzzle flash, counts rounds in the magazine and in reserve, and plays its clips by name
// ("Fire", "Reload", "MoveIn", "MoveOut"; a missing one takes no time). It starts hidden, fires
// only while shown and idle, and every show, hide or reload cancels the pending step of the last.
class Gun_Regular : public engine::Component {
 public:
  struct WeaponInfo {
    float fireRate = 0.2f;     // minimum seconds between shots
    float fireCounter = 0;     // time of the last shot
    engine::Ref<engine::Transform> bullet;       // pooled template; none: no bullet
    engine::Ref<engine::GameObject> gunGraphic;  // not read
    engine::Ref<engine::Transform> muzzleFlash;  // pooled template; none: no flash
    engine::Ref<engine::Transform> muzzleObj;
    int32_t bulletsPerMag = 65;
    int32_t bulletsTotal = 350;  // rounds in reserve
    engine::Ref<engine::Transform> camObj;  // bullets leave from here along its facing
    engine::Ref<engine::TextMesh> ammoCountTxt;
    int32_t bulletCounter = 0;  // rounds in the magazine
    std::shared_ptr<engine::AudioClip> reloadSFX;
    std::shared_ptr<engine::Material> crosshair;
    engine::Ref<engine::GameObject> crosshairObj;  // its renderer shows the crosshair

    static engine::FieldTable Fields();
  };

  WeaponInfo weaponInfo;
  FPS_Weapons::Weapon weaponFPSObj;
  O_AnimationObj weaponAnimObj;
  O_Spring::SimpleSpring simpleSpring;
  engine::Ref<engine::Transform> tBullTrans;  // the last bullet or flash spawned
  bool canFire = false;

  Gun_Regular() = default;
  Gun_Regular(const Gun_Regular& other) = default;
  ~Gun_Regular() override;

  static engine::FieldTable Fields();

  void InputFire();
  void Reload();
  void DoneReloading();
  void ShowWeapon();
  void DoneShowingWeapon();
  void HideWeapon();
  void FinishedHiding();

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // False, logged, when a template is set without the transform it is placed at.
  bool SpawnShot();
  // False when the gun has no read-out.
  bool UpdateReadOut() const;
  void After(float seconds, void (Gun_Regular::*step)());
};

}  // namespace fpskit
