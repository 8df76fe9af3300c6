/*
 * Watches the audio source found in Awake and, when it falls silent, detaches and deactivates the
 * object.
 */
#include "fpskit/pool/M_SoundDespawn.h"

#include "engine/core/GameObject.h"

namespace fpskit {

void M_SoundDespawn::Awake() {
  aud = GetComponent<engine::AudioSource>();
  obj = &gameObject();
  trans = &transform();
}

void M_SoundDespawn::Update() {
  if (!aud || aud->IsPlaying()) return;
  trans->SetParent(nullptr);
  obj->SetActive(false);
}

}  // namespace fpskit
