#pragma once
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "fpskit/weapons/M_Surface.h"

namespace fpskit {

// The impact effects of a shot, chosen by the surface hit: a pooled effect at the hit point and a
// pooled mark that sticks to what was hit, both facing out of the surface.
struct O_HandleImpact {
  // Used when the hit object has no surface, or none of the entries is for its surface.
  struct DefaultImpact {
    engine::Ref<engine::Transform> explosionObj;  // effect template
    engine::Ref<engine::Transform> markObj;       // mark template
    static engine::FieldTable Fields();
  };
  struct ImpactObject {
    std::string name;  // a label
    engine::Ref<engine::Transform> explosionObj;
    engine::Ref<engine::Transform> markObj;
    M_Surface::Surface surfaceType = M_Surface::Surface::Water;
    static engine::FieldTable Fields();
  };

  DefaultImpact defaultImpact;
  std::vector<ImpactObject> impactObjs;
  engine::Ref<engine::Transform> tTrans;  // the last mark spawned

  static engine::FieldTable Fields();

  // Every entry for the hit object's surface spawns its effect and mark; without one, the default's.
  void Impact(const engine::RaycastHit& hit);

 private:
  void Spawn(const engine::Ref<engine::Transform>& explosionObj, const engine::Ref<engine::Transform>& markObj,
             const engine::RaycastHit& hit, const glm::quat& rot);
};

}  // namespace fpskit
