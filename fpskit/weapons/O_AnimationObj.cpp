/*
 * Registers a weapon's clips with their animation components and plays them by input speed or by
 * name. Init has to run before anything plays, because the later calls refer to clips by the names
 * it registers. Enable subscribes InputSpeed to the hub; each published speed then walks the
 * movement records, and a standstill is passed on to InputName. InputName can also be called
 * directly, and its result tells the caller how long the clip is. Records without a component or
 * clip stay in the lists and are skipped at each use.
 */
#include "fpskit/weapons/O_AnimationObj.h"

#include "engine/core/Log.h"
#include "fpskit/core/FPS_Events.h"

namespace fpskit {
namespace {

using PlayModes = O_AnimationObj::PlayModes;

// One table for both kinds of record, so playMode takes the same names in each.
const std::vector<std::pair<std::string, PlayModes>> kPlayModeNames = {
    {"Play", PlayModes::Play},
    {"CrossFade", PlayModes::CrossFade},
    {"Blend", PlayModes::Blend},
    {"CrossFadeQueued", PlayModes::CrossFadeQueued},
    {"PlayQueued", PlayModes::PlayQueued},
};

// A record without its component or clip has nothing to play; Init has said so.
bool Playable(const engine::Ref<engine::Animation>& animation, const std::shared_ptr<engine::AnimationClip>& clip) {
  return animation && clip;
}

// Returns whether the clip was added, so that Init knows if there is a speed to set. When
// component and clip are both missing, the warning names the component only.
bool AddClip(const std::string& record, const engine::Ref<engine::Animation>& animation,
             const std::shared_ptr<engine::AnimationClip>& clip) {
  if (!Playable(animation, clip)) {
    engine::Log::Warning(engine::Cat("Weapon animation \"", record, "\" has no ", animation ? "clip" : "animationComp",
                                     "; it plays nothing"));
    return false;
  }
  animation->AddClip(clip, clip->name);
  return true;
}

// blendSpeed means different things by mode: at 0.1 a CrossFade takes 0.1 seconds, while a Blend
// aims at a weight of 0.1. Play and PlayQueued ignore it.
void PlayClip(engine::Animation& animation, const std::string& clip, PlayModes mode, float blendSpeed) {
  switch (mode) {
    case PlayModes::Play:
      animation.Play(clip);
      break;
    case PlayModes::CrossFade:
      animation.CrossFade(clip, blendSpeed);
      break;
    case PlayModes::Blend:
      animation.Blend(clip, blendSpeed);
      break;
    case PlayModes::CrossFadeQueued:
      animation.CrossFadeQueued(clip, blendSpeed);
      break;
    case PlayModes::PlayQueued:
      animation.PlayQueued(clip);
      break;
  }
}

void SetSpeed(engine::Animation& animation, const std::string& clip, float speed) {
  if (engine::AnimationState* state = animation.State(clip)) state->speed = speed;
}

}  // namespace

engine::FieldTable O_AnimationObj::AnimationMovementObjs::Fields() {
  return engine::FieldTable()
      .Add("name", &AnimationMovementObjs::name)
      .Add("minMaxSpeed", &AnimationMovementObjs::minMaxSpeed)
      .Add("speedEffect", &AnimationMovementObjs::speedEffect)
      .Add("animationComp", &AnimationMovementObjs::animationComp)
      .Add("clip", &AnimationMovementObjs::clip)
      .AddEnum("playMode", &AnimationMovementObjs::playMode, kPlayModeNames)
      .Add("blendSpeed", &AnimationMovementObjs::blendSpeed);
}

void O_AnimationObj::AnimationMovementObjs::Init() const { AddClip(name, animationComp, clip); }

void O_AnimationObj::AnimationMovementObjs::Play() const {
  if (Playable(animationComp, clip)) PlayClip(*animationComp, clip->name, playMode, blendSpeed);
}

void O_AnimationObj::AnimationMovementObjs::ChangeSpeed(float speed) const {
  if (Playable(animationComp, clip)) SetSpeed(*animationComp, clip->name, speed);
}

engine::FieldTable O_AnimationObj::AnimationBasedOnName::Fields() {
  return engine::FieldTable()
      .Add("name", &AnimationBasedOnName::name)
      .Add("speed", &AnimationBasedOnName::speed)
      .Add("animationComp", &AnimationBasedOnName::animationComp)
      .Add("clip", &AnimationBasedOnName::clip)
      .AddEnum("playMode", &AnimationBasedOnName::playMode, kPlayModeNames)
      .Add("blendSpeed", &AnimationBasedOnName::blendSpeed);
}

void O_AnimationObj::AnimationBasedOnName::Init() const {
  // SetSpeed looks the state up by the clip's name, so the clip has to be added first.
  if (AddClip(name, animationComp, clip)) SetSpeed(*animationComp, clip->name, speed);
}

void O_AnimationObj::AnimationBasedOnName::Play() const {
  if (Playable(animationComp, clip)) PlayClip(*animationComp, clip->name, playMode, blendSpeed);
}

engine::FieldTable O_AnimationObj::Fields() {
  return engine::FieldTable()
      .Add("animationsBasedOnMovement", &O_AnimationObj::animationsBasedOnMovement)
      .Add("animationsBasedOnName", &O_AnimationObj::animationsBasedOnName);
}

void O_AnimationObj::Init() const {
  for (const AnimationMovementObjs& record : animationsBasedOnMovement) record.Init();
  for (const AnimationBasedOnName& record : animationsBasedOnName) record.Init();
}

void O_AnimationObj::InputSpeed(float speed) {
  for (const AnimationMovementObjs& record : animationsBasedOnMovement) {
    // Applied whether or not the speed lies in the record's range, so a clip still fading out goes
    // on following the input.
    if (record.speedEffect) record.ChangeSpeed(speed);
    // Open below and closed above, so adjoining ranges do not overlap: with (0, 2] and (2, 5], a
    // speed of 2 plays only the first.
    if (record.minMaxSpeed.x < speed && speed <= record.minMaxSpeed.y) record.Play();
  }
  // A range that starts at 0 leaves out 0 itself, so standing still is served by name. Without an
  // "Idle" record this does nothing.
  if (speed == 0) InputName("Idle");
}

float O_AnimationObj::InputName(const std::string& namedEvent) const {
  for (const AnimationBasedOnName& record : animationsBasedOnName) {
    if (record.name != namedEvent) continue;
    // The search ends at the first record of that name even if it cannot play; a later one with
    // the same name is not tried.
    if (!Playable(record.animationComp, record.clip)) return 0;
    record.Play();
    // The record's playback speed is not applied to the result: a clip whose Length is 2 returns 2
    // even at speed 2.
    return record.clip->Length();
  }
  return 0;
}

void O_AnimationObj::Enable() {
  // Keeps the handler from being subscribed twice, which could play the clips twice for one
  // published speed.
  if (listening_) return;
  FPS_Events::OnInputSpeed.Add<&O_AnimationObj::InputSpeed>(*this);
  listening_ = true;
}

void O_AnimationObj::Disable() {
  // The destructor calls this too, so it has to do nothing on an object that was never enabled.
  if (!listening_) return;
  FPS_Events::OnInputSpeed.Remove<&O_AnimationObj::InputSpeed>(*this);
  listening_ = false;
}

}  // namespace fpskit
