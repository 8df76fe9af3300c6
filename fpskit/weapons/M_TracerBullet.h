#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Physics.h"
#include "fpskit/core/FPS_Interfaces.h"
#include "fpskit/weapons/O_HandleImpact.h"

namespace fpskit {

// A light shot: the ray and the impact effects only, no damage, no push. It stays active, so it is
// shot where it stands rather than taken from a bullet pool.
class M_TracerBullet : public engine::Component, public I_Shoot {
 public:
  struct BulletInfo {
    float distance = 500.0f;
    static engine::FieldTable Fields();
  };

  BulletInfo bulletInfo;
  O_HandleImpact handleImpact;
  engine::RaycastHit hitInfo;
  engine::Ref<engine::Transform> trans;

  static engine::FieldTable Fields();

  void Awake() override;
  void Shoot() override;
};

}  // namespace fpskit
