#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// The kit's framework classes form a tree of markers: a component's place in it says what kind
// of kit part it is, and nothing else.
class FPS_Root : public engine::Component {};

class FPS_Player : public FPS_Root {};
class FPS_Auxiliary : public FPS_Player {};
class FPS_PopOut : public FPS_Player {};
class FPS_PlayerControlled : public FPS_Auxiliary {};
class FPS_CameraHandler : public FPS_Auxiliary {};
class FPS_Gun : public FPS_Auxiliary {};
class FPS_Agent : public FPS_PlayerControlled {};
class FPS_Camera : public FPS_CameraHandler {};

}  // namespace fpskit
