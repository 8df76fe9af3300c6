#pragma once
#include "engine/core/Component.h"

namespace game {

// Scrolls the water material of its object's renderer: two wave layers whose texture offsets
// drift with the material's "WaveSpeed" and "_WaveScale", as "_WaveMatrix" and "_WaveMatrix2".
// The material is shared, so every object using it moves in step. A scale of 0 leaves the
// material as it is.
class WaterSimple : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
