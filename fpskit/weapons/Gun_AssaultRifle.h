#pragma once
#include "fpskit/core/FPS_Root.h"

namespace fpskit {

// Marks an assault rifle.
class Gun_AssaultRifle : public FPS_Gun {};

}  // namespace fpskit
