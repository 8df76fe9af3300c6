#pragma once

namespace player {

// The angles a MouseLook may change.
enum class Axis { X = 0, Y = 1, X_AND_Y = 2 };  // pitch only, yaw only, both

}  // namespace player
