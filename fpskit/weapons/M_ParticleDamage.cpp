/*
 * Clones the template a fixed number of times at start and, at each hit, moves the next clone to
 * the hit point and switches it on.
 */
#include "fpskit/weapons/M_ParticleDamage.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"

namespace fpskit {

engine::FieldTable M_ParticleDamage::Fields() {
  return engine::FieldTable()
      .Add("particle", &M_ParticleDamage::particle)
      .Add("count", &M_ParticleDamage::count, INT32_MIN, 10000);
}

void M_ParticleDamage::Start() {
  particles.clear();
  if (!particle) return;
  for (int32_t i = 0; i < count; ++i) {
    // Lives until the end of this pass, so the copy is already inactive when the deferral ends.
    engine::Engine::DeferAwake asleep;
    engine::GameObject& copy = engine::Instantiate(*particle);
    copy.SetActive(false);
    particles.push_back(&copy);
  }
}

void M_ParticleDamage::ParticleDamage(const engine::RaycastHit& hit) {
  if (particles.empty()) return;
  // Wrapped before use: with 3 copies, successive hits take slots 0, 1, 2, 0.
  if (counter >= static_cast<int32_t>(particles.size())) counter = 0;
  // An empty slot shows nothing for this hit, but the counter still moves on.
  if (engine::GameObject* p = particles[counter].Get()) {
    if (p->ActiveSelf()) p->SetActive(false);  // restarts its effect
    p->transform().SetPosition(hit.point);
    p->transform().SetRotation(engine::LookRotation(hit.normal));
    p->SetActive(true);
  }
  ++counter;
}

}  // namespace fpskit
