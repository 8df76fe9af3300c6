#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "fpskit/core/HubListening.h"

namespace fpskit {

// A simple weapon animator: blends an idle and a move clip by the hub's movement input and plays
// the fire clip on every shot the hub publishes. Owned by a component, which calls Init once and
// Enable/Disable with its own enabling; it leaves the hub when it dies.
class O_WeaponAnimation {
 public:
  engine::Ref<engine::Animation> environmentAnimObj;
  engine::Ref<engine::Animation> movementAnimObj;  // plays w_Idle and w_Move
  engine::Ref<engine::Animation> weaponAnimObj;    // plays w_Fire, w_MoveIn and w_MoveOut
  engine::Ref<engine::Transform> targetTrans;
  engine::Ref<engine::Transform> parentTargetTrans;
  std::shared_ptr<engine::AnimationClip> w_Idle, w_Move, w_Fire, w_MoveIn, w_MoveOut;
  HubListening enabled;  // listening to the hub

  O_WeaponAnimation() = default;
  O_WeaponAnimation(const O_WeaponAnimation&) = default;
  O_WeaponAnimation& operator=(const O_WeaponAnimation&) = default;
  ~O_WeaponAnimation() { Disable(); }

  static engine::FieldTable Fields();

  void Init() const;
  void ShowWeapon() const;
  void HideWeapon() const;
  // Listens to the hub's movement input and shots; a second call changes nothing.
  void Enable();
  void Disable();
  void WeaponFire();
  // Fades in the idle clip when the input is zero and the move clip otherwise, fading the other
  // out, and sets the move clip's speed to the input's length.
  void InputVectorMove(glm::vec3 inputVector);
  void MovementSpeed(float speed) const;
};

}  // namespace fpskit
