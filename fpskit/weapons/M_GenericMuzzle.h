#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// Marks the muzzle of a gun.
class M_GenericMuzzle : public engine::Component {};

}  // namespace fpskit
