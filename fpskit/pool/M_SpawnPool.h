#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// Marks an object that gathers pooled copies; it has no behaviour.
class M_SpawnPool : public engine::Component {};

}  // namespace fpskit
