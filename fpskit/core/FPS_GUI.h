#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// Marks a component as part of the kit's interface.
class FPS_GUI : public engine::Component {};

}  // namespace fpskit
