#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTable.h"
#include "fpskit/core/HubListening.h"

namespace fpskit {

// Plays a weapon's clips: movement clips chosen by the input speed the hub publishes, one-shot
// clips chosen by name. Owned by a component, which calls Init once and Enable/Disable with its
// own enabling; it leaves the hub when it dies.
class O_AnimationObj {
 public:
  enum class PlayModes { Play = 0, CrossFade = 1, Blend = 2, CrossFadeQueued = 3, PlayQueued = 4 };

  // A clip that plays while the input speed lies in (minMaxSpeed.x, minMaxSpeed.y].
  struct AnimationMovementObjs {
    using PlayModes = O_AnimationObj::PlayModes;
    std::string name;  // a label
    glm::vec2 minMaxSpeed{0.0f};
    bool speedEffect = false;  // the clip's playback speed follows the input speed
    engine::Ref<engine::Animation> animationComp;
    std::shared_ptr<engine::AnimationClip> clip;
    PlayModes playMode = PlayModes::Blend;
    float blendSpeed = 0.1f;  // fade seconds, or the weight a blend aims at

    static engine::FieldTable Fields();
    // Adds the clip to the animation component under the clip's name.
    void Init() const;
    void Play() const;
    void ChangeSpeed(float speed) const;
  };

  // A clip played by name ("Fire", "Reload", "MoveIn", "MoveOut", "Idle").
  struct AnimationBasedOnName {
    using PlayModes = O_AnimationObj::PlayModes;
    std::string name;
    float speed = 1;  // playback speed of the clip
    engine::Ref<engine::Animation> animationComp;
    std::shared_ptr<engine::AnimationClip> clip;
    PlayModes playMode = PlayModes::Blend;
    float blendSpeed = 0.1f;

    static engine::FieldTable Fields();
    // Adds the clip under its name and sets its playback speed.
    void Init() const;
    void Play() const;
  };

  std::vector<AnimationMovementObjs> animationsBasedOnMovement;
  std::vector<AnimationBasedOnName> animationsBasedOnName;

  O_AnimationObj() = default;
  O_AnimationObj(const O_AnimationObj&) = default;
  O_AnimationObj& operator=(const O_AnimationObj&) = default;
  ~O_AnimationObj() { Disable(); }

  static engine::FieldTable Fields();

  void Init() const;
  // Plays every movement record whose range holds the speed, and "Idle" at a speed of exactly 0.
  void InputSpeed(float speed);
  // Plays the first record of that name; the length of its clip in seconds, 0 when there is none.
  float InputName(const std::string& namedEvent) const;
  // Listens to the hub's input speed; a second call changes nothing.
  void Enable();
  void Disable();

 private:
  HubListening listening_;
};

}  // namespace fpskit
