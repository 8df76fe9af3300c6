#pragma once
#include "engine/core/Component.h"
#include "engine/fx/ParticleSystem.h"

namespace fpskit {

// Returns its object to its pool once its particle effect has played out.
class M_ParticleDespawn : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> partSys;

  void Awake() override;
  void Update() override;
};

}  // namespace fpskit
