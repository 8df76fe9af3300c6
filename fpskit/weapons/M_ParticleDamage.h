#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Physics.h"

namespace fpskit {

// A small ring of hit particles made at start; each hit replays the next one at the hit point,
// reusing the oldest when all are in use.
class M_ParticleDamage : public engine::Component {
 public:
  engine::Ref<engine::GameObject> particle;  // template
  int32_t count = 3;
  std::vector<engine::Ref<engine::GameObject>> particles;
  int32_t counter = 0;  // next slot

  static engine::FieldTable Fields();

  void Start() override;
  // Plays the next particle at the hit point, facing out of the surface; nothing without particles.
  void ParticleDamage(const engine::RaycastHit& hit);
};

}  // namespace fpskit
