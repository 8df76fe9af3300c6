/*
 * Plays named clips on a transform hierarchy and blends those that run together by weight. Play,
 * CrossFade and Blend only set time, weight and fade targets on the states; Advance moves these
 * on, writes the mixed pose, switches off finished clips and then starts queued ones. A queued
 * clip waits until no state is enabled, so a looping clip holds the queue back until it is stopped
 * or faded out.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Weighted mean of the samples of one transform part, folded in one at a time.
template <class T, class MixFn>
struct Mixer {
  T value{};
  float weight = 0;
  void Add(const T& sample, float w, MixFn mix) {
    if (w <= 0) return;
    weight += w;
    // The first sample is taken as it is; each later one pulls the mean by its share of the weight
    // so far. Values 0, 10 and 20 with weights 0.5, 0.25 and 0.25 give 0, then 3.33 (a third of
    // the way), then 7.5.
    value = weight == w ? sample : mix(value, sample, w / weight);
  }
};

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); }
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

struct PoseMix {
  Transform* target;
  Mixer<glm::vec3, decltype(&Lerp)> position;
  Mixer<glm::quat, decltype(&Slerp)> rotation;
  Mixer<glm::vec3, decltype(&Lerp)> scale;
};

// Within this of the end a fade ends, so that sums of frame times still land on its target.
constexpr float kFadeSlack = 1e-5f;

void Fade(AnimationState& state, float seconds) {
  if (seconds >= state.fadeTimeLeft - kFadeSlack) {
    state.weight = state.targetWeight;
    state.fadeTimeLeft = 0;
    return;
  }
  // Covers the remaining distance in proportion to the remaining time, which makes the fade
  // linear: from 0 to 1 over 0.3 s, steps of 0.1 s give 0.33, 0.67 and 1. The early return above
  // keeps the divisor above zero.
  state.weight += (state.targetWeight - state.weight) * seconds / state.fadeTimeLeft;
  state.fadeTimeLeft -= seconds;
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
  if (!clip) return;
  if (AnimationState* existing = State(name)) {
    // Replacing the clip of a known name keeps the state's time, weight and fade.
    existing->clip = std::move(clip);
    return;
  }
  AnimationState& state = states_.emplace_back();
  state.name = name;
  state.clip = std::move(clip);
}

AnimationState* Animation::State(std::string_view name) {
  const auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

const AnimationState* Animation::State(std::string_view name) const {
  return const_cast<Animation*>(this)->State(name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = State(name);
  if (!state) {
    Log::Warning(Cat("Animation on \"", gameObject().Name(), "\": no clip \"", name, "\""));
    return false;
  }
  for (AnimationState& other : states_) {
    if (&other == state) continue;
    other.enabled = false;
    other.weight = other.fadeTimeLeft = 0;
  }
  // A clip that is still running keeps its time, so calling Play every frame does not restart it.
  if (!state->enabled || state->Ended()) state->time = 0;
  state->enabled = true;
  state->weight = state->targetWeight = 1;
  state->fadeTimeLeft = 0;
  return true;
}

void Animation::StartFade(AnimationState& state, float target, float fadeLength) {
  // A stopped clip enters from its start at weight 0, while one already running fades on from its
  // present weight, which avoids a jump.
  if (!state.enabled) {
    state.enabled = true;
    state.time = 0;
    state.weight = 0;
  } else if (state.Ended()) {
    state.time = 0;
  }
  state.targetWeight = target;
  state.fadeTimeLeft = std::max(fadeLength, 0.0f);
  if (fadeLength <= 0) state.weight = target;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* state = State(name);
  if (!state) {
    Play(name);  // logs the missing clip
    return;
  }
  // Only enabled clips are faded out; StartFade would switch a stopped one on.
  for (AnimationState& other : states_)
    if (&other != state && other.enabled) StartFade(other, 0, fadeLength);
  StartFade(*state, 1, fadeLength);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  if (AnimationState* state = State(name))
    StartFade(*state, targetWeight, fadeLength);
  else
    Play(name);  // logs the missing clip
}

void Animation::PlayQueued(std::string_view name) {
  queue_.push_back({std::string(name), 0});
  StartQueued();
}

void Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
  queue_.push_back({std::string(name), std::max(fadeLength, 0.0f)});
  StartQueued();
}

void Animation::Stop() {
  for (AnimationState& state : states_) state.enabled = false, state.weight = state.fadeTimeLeft = 0;
  queue_.clear();
}

// A clip counts as playing while it is enabled, which includes one that is fading out.
bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = State(name);
  return state && state->enabled;
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Awake() {
  for (const std::shared_ptr<AnimationClip>& clip : clips) AddClip(clip, clip ? clip->name : std::string());
}

void Animation::Update() { Advance(Time::Delta()); }

void Animation::Advance(float seconds) {
  for (AnimationState& state : states_) {
    if (!state.enabled) continue;
    state.time += seconds * state.speed;
    if (state.fadeTimeLeft > 0) Fade(state, seconds);
  }
  // The pose is written before finished clips are switched off, so the last moment of a clip still
  // reaches the transforms.
  ApplyPose();
  for (AnimationState& state : states_)
    if (state.enabled && (state.Ended() || (state.weight <= 0 && state.targetWeight <= 0))) {
      state.enabled = false;
      state.fadeTimeLeft = 0;
    }
  StartQueued();
}

void Animation::StartQueued() {
  // Loops because a name without a clip starts nothing: Play logs it and the next entry gets its
  // turn.
  while (!queue_.empty() && !IsPlaying()) {
    // Copied, since pop_front destroys the entry.
    const Queued next = queue_.front();
    queue_.pop_front();
    if (next.fadeLength > 0)
      CrossFade(next.name, next.fadeLength);
    else
      Play(next.name);
  }
}

void Animation::ApplyPose() {
  std::vector<PoseMix> mixes;
  float total = 0;
  for (const AnimationState& state : states_)
    if (state.enabled) total += state.weight;
  // Scales the weights to a sum of 1, so 1 and 0.5 count as 2/3 and 1/3. A lone clip therefore has
  // its full effect even early in a fade-in.
  const float scale = total > 0 ? 1 / total : 0;
  for (const AnimationState& state : states_) {
    if (!state.enabled || state.weight <= 0) continue;
    const float w = state.weight * scale;
    const float t = state.clip->WrappedTime(state.time);
    for (const AnimationTrack& track : state.clip->tracks) {
      // An empty path means the component's own transform; a path that finds nothing is skipped.
      Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
      if (!target) continue;
      // Tracks are matched by the transform they reach, so clips that move the same one share a
      // mix.
      auto it = std::find_if(mixes.begin(), mixes.end(), [&](const PoseMix& m) { return m.target == target; });
      if (it == mixes.end()) it = mixes.insert(mixes.end(), PoseMix{target, {}, {}, {}});
      if (!track.position.empty()) it->position.Add(AnimationClip::Sample(track.position, t), w, &Lerp);
      if (!track.rotation.empty()) it->rotation.Add(AnimationClip::Sample(track.rotation, t), w, &Slerp);
      if (!track.scale.empty()) it->scale.Add(AnimationClip::Sample(track.scale, t), w, &Lerp);
    }
  }
  for (const PoseMix& mix : mixes) {
    Transform& target = *mix.target;
    // A part that no clip sampled keeps its present value. One sampled by a single clip takes that
    // clip's value in full, since each mixer divides by the weight it received itself.
    if (mix.position.weight > 0) target.SetLocalPosition(mix.position.value);
    if (mix.rotation.weight > 0) target.SetLocalRotation(mix.rotation.value);
    if (mix.scale.weight > 0) target.SetLocalScale(mix.scale.value);
  }
}

}  // namespace engine
