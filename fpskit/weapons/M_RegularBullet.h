#pragma once
#include "engine/core/FieldTable.h"
#include "engine/physics/Physics.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "fpskit/weapons/O_DamageObj.h"
#include "fpskit/weapons/O_HandleImpact.h"

namespace fpskit {

// An instant shot along the object's forward: impact effects by surface, a "TakeDamage" message
// with its O_DamageObj and a push on a physics body at the hit point; then the bullet switches
// itself off, back to its pool, whether it hit or not.
class M_RegularBullet : public M_GenericBullet {
 public:
  struct BulletInfo {
    float distance = 500.0f;  // ray length
    engine::LayerMask layerMask = engine::kDefaultRaycastLayers;
    float forceApplied = 3.5f;  // push on physics bodies
    static engine::FieldTable Fields();
  };

  BulletInfo bulletInfo;
  O_HandleImpact handleImpact;
  O_DamageObj damageInfo;
  engine::RaycastHit hitInfo;
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::GameObject> obj;

  M_RegularBullet();
  static engine::FieldTable Fields();

  void Awake() override;
  void OnDestroy() override;
  void Shoot() override;
  // A bullet takes no damage.
  void TakeDamage(const O_DamageObj&) {}
};

}  // namespace fpskit
