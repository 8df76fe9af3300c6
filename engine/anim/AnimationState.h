#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// One clip playing (or ready to play) on an Animation component.
struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;  // seconds played; the clip shows WrappedTime(time)
  float speed = 1;
  float weight = 0;
  bool enabled = false;
  // A fade moves the weight linearly to its target over the time left; a state faded to 0 stops.
  float targetWeight = 0;
  float fadeTimeLeft = 0;

  float Length() const { return clip->Length(); }
  bool Ended() const { return clip->wrapMode == ClipWrap::Once && time >= Length(); }
};

}  // namespace engine
