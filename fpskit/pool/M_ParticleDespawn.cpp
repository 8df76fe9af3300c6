/*
 * Deactivates the object once its particle system stops playing; without one it stays active.
 */
#include "fpskit/pool/M_ParticleDespawn.h"

#include "engine/core/GameObject.h"

namespace fpskit {

void M_ParticleDespawn::Awake() { partSys = GetComponent<engine::ParticleSystem>(); }

void M_ParticleDespawn::Update() {
  if (partSys && !partSys->IsPlaying()) gameObject().SetActive(false);
}

}  // namespace fpskit
