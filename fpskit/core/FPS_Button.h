#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// Marks a component as an on-screen button of the kit.
class FPS_Button : public engine::Component {};

}  // namespace fpskit
