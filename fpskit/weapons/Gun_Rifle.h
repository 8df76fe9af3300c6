#pragma once
#include <cstdint>

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "fpskit/weapons/M_RegularGun.h"

namespace engine {
class Animation;
class TextMesh;
}  // namespace engine

namespace fpskit {

// The generic design's concrete gun: at its fire rate it sends a pooled bullet from camObj along
// its facing and a pooled flash at muzzleObj, plays its "Fire" clip and reads out its rounds. An
// empty magazine is refilled from the reserve on the next pull.
class Gun_Rifle : public M_RegularGun {
 public:
  engine::Ref<engine::Transform> bullet;       // pooled template
  engine::Ref<engine::Transform> muzzleFlash;  // pooled template; none: no flash
  engine::Ref<engine::Transform> muzzleObj;
  engine::Ref<engine::Transform> camObj;
  engine::Ref<engine::TextMesh> ammoCountTxt;
  engine::Ref<engine::Animation> model;  // plays "Fire" and "Reload"
  int32_t bulletsPerMag = 30;
  int32_t bulletCounter = 30;  // rounds in the magazine
  int32_t bulletsTotal = 270;  // rounds in reserve

  static engine::FieldTable Fields();

  void Start() override { UpdateReadOut(); }
  void FireWeapon() override;
  void OnDestroy() override;

 private:
  void Shoot();
  void Refill();
  void Play(const char* clip) const;
  void UpdateReadOut() const;
};

}  // namespace fpskit
