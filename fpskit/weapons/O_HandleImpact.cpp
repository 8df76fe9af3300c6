/*
 * Turns a ray hit into pooled effects and marks. Impact reads the surface from the hit object and
 * picks the templates, from the matching entries or else the default, and Spawn takes them from
 * the pool and attaches the mark to the object.
 */
#include "fpskit/weapons/O_HandleImpact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "fpskit/pool/S_ObjectSpawner.h"

namespace fpskit {
using Pool = S_ObjectSpawner<engine::Transform>;

engine::FieldTable O_HandleImpact::DefaultImpact::Fields() {
  return engine::FieldTable().Add("explosionObj", &DefaultImpact::explosionObj).Add("markObj", &DefaultImpact::markObj);
}

engine::FieldTable O_HandleImpact::ImpactObject::Fields() {
  return engine::FieldTable()
      .Add("name", &ImpactObject::name)
      .Add("explosionObj", &ImpactObject::explosionObj)
      .Add("markObj", &ImpactObject::markObj)
      .AddEnum("surfaceType", &ImpactObject::surfaceType, M_Surface::SurfaceNames());
}

engine::FieldTable O_HandleImpact::Fields() {
  return engine::FieldTable()
      .Add("defaultImpact", &O_HandleImpact::defaultImpact)
      .Add("impactObjs", &O_HandleImpact::impactObjs)
      .Add("tTrans", &O_HandleImpact::tTrans);
}

void O_HandleImpact::Impact(const engine::RaycastHit& hit) {
  if (!hit.collider) return;
  // Points the forward axis along the surface normal; worked out once and shared by all that this
  // hit spawns.
  const glm::quat rot = engine::LookRotation(hit.normal);
  if (const M_Surface* surface = hit.gameObject().GetComponent<M_Surface>()) {
    // Set by any matching entry, even one with both templates empty, so such an entry suppresses
    // the default effects for its surface.
    bool matched = false;
    for (const ImpactObject& entry : impactObjs)
      if (entry.surfaceType == surface->surfaceProp) {
        matched = true;
        Spawn(entry.explosionObj, entry.markObj, hit, rot);
      }
    if (matched) return;
  }
  Spawn(defaultImpact.explosionObj, defaultImpact.markObj, hit, rot);
}

void O_HandleImpact::Spawn(const engine::Ref<engine::Transform>& explosionObj,
                           const engine::Ref<engine::Transform>& markObj, const engine::RaycastHit& hit,
                           const glm::quat& rot) {
  if (explosionObj) Pool::SpawnObject(*explosionObj, hit.point, rot);
  // Without a mark template, tTrans keeps the mark of an earlier hit.
  if (!markObj) return;
  tTrans = Pool::SpawnObject(*markObj, hit.point, rot);
  if (tTrans) tTrans->SetParent(&hit.transform());
}

}  // namespace fpskit
