#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace fpskit {

// Returns its object to its pool when its sound has ended, detached from whatever it was parented
// to (a moving weapon), so that the next use starts from the scene root.
class M_SoundDespawn : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> aud;
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Transform> trans;

  void Awake() override;
  void Update() override;
};

}  // namespace fpskit
