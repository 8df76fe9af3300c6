#pragma once
#include "engine/input/Input.h"

namespace fpskit {

// Hands each touch of this frame, in list order, to the handler of its stage: landed, held (moving
// or resting) or lifted (ended or cancelled).
template <class Down, class Held, class Up>
void DispatchTouches(Down&& down, Held&& held, Up&& up) {
  for (const engine::Touch& touch : engine::Input::Touches()) {
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        down(touch);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        held(touch);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        up(touch);
        break;
    }
  }
}

}  // namespace fpskit
