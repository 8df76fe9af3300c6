#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Plays clips on its object's transform and children. Each frame the playing states advance by their
// speed and are mixed by their weights relative to one another: a clip playing alone shows fully at any
// weight above 0 (a one-shot blended in at a small weight still plays), as the weapons expect.
class Animation : public Component {
 public:
  static constexpr float kDefaultFade = 0.3f;

  std::vector<std::shared_ptr<AnimationClip>> clips;  // from scene files, each added under its name

  static FieldTable Fields() { return FieldTable().Add("clips", &Animation::clips); }

  // A clip of a name already held replaces it.
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  // Starts the named clip at full weight and stops the others; false when there is no such clip.
  bool Play(std::string_view name);
  // Fades the named clip in and the others out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = kDefaultFade);
  // Fades the named clip toward `targetWeight` over `fadeLength`, leaving the others alone.
  void Blend(std::string_view name, float targetWeight = 1, float fadeLength = kDefaultFade);
  // As Play and CrossFade, once every playing clip has ended (at once when none plays).
  void PlayQueued(std::string_view name);
  void CrossFadeQueued(std::string_view name, float fadeLength = kDefaultFade);
  void Stop();

  // Null when no clip has that name; valid until the next AddClip.
  AnimationState* State(std::string_view name);
  const AnimationState* State(std::string_view name) const;
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;

  // Moves time on by `seconds` and poses the transforms (the engine calls it each frame).
  void Advance(float seconds);

  void Awake() override;
  void Update() override;

 private:
  struct Queued {
    std::string name;
    float fadeLength;  // 0: play
  };
  void StartFade(AnimationState& state, float target, float fadeLength);
  void ApplyPose();
  void StartQueued();

  std::vector<AnimationState> states_;
  std::deque<Queued> queue_;
};

}  // namespace engine
