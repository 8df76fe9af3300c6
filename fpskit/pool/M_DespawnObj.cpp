/*
 * Times an object's active life: OnEnable restarts the clock at each activation, so a reused copy
 * gets its full time again, and Update switches the object off once that time has passed.
 */
#include "fpskit/pool/M_DespawnObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace fpskit {

engine::FieldTable M_DespawnObj::Fields() {
  return engine::FieldTable()
      .Add("time", &M_DespawnObj::time, 0.0, 1.0e6)
      .Add("dontDestroyThis", &M_DespawnObj::dontDestroyThis);
}

void M_DespawnObj::Despawn(engine::GameObject& obj, float time) { obj.AddComponent<M_DespawnObj>().time = time; }

void M_DespawnObj::OnEnable() { counter = engine::Time::Now(); }

void M_DespawnObj::Update() {
  if (time == 0.0f || engine::Time::Now() - counter <= time) return;
  gameObject().SetActive(false);
  if (!dontDestroyThis) engine::Destroy(*this);
}

}  // namespace fpskit
