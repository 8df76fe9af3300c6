/*
 * Turns hub events into clip blends on two animation players. Init hands each player its clips
 * under their own names, and since blending and the speed change look clips up by those names, it
 * has to run before them. Enable and Disable attach and detach the two handlers, with one flag
 * keeping the pair in step; movement input then drives the idle and move mix, and a shot blends in
 * the fire clip. ShowWeapon and HideWeapon are called directly and need no hub.
 */
#include "fpskit/weapons/O_WeaponAnimation.h"

#include <glm/geometric.hpp>

#include "fpskit/core/FPS_Events.h"

namespace fpskit {
namespace {

constexpr float kShowWeight = 0.1f;
constexpr float kFireWeight = 0.01f;
constexpr float kIdleWeight = 0.5f;
constexpr float kMoveWeight = 0.2f;

// An unset player or clip is skipped, so a setup may leave out either.
void Add(const engine::Ref<engine::Animation>& animation, const std::shared_ptr<engine::AnimationClip>& clip) {
  if (animation && clip) animation->AddClip(clip, clip->name);
}

void Blend(const engine::Ref<engine::Animation>& animation, const std::shared_ptr<engine::AnimationClip>& clip,
           float weight) {
  if (animation && clip) animation->Blend(clip->name, weight);
}

}  // namespace

engine::FieldTable O_WeaponAnimation::Fields() {
  return engine::FieldTable()
      .Add("environmentAnimObj", &O_WeaponAnimation::environmentAnimObj)
      .Add("movementAnimObj", &O_WeaponAnimation::movementAnimObj)
      .Add("weaponAnimObj", &O_WeaponAnimation::weaponAnimObj)
      .Add("targetTrans", &O_WeaponAnimation::targetTrans)
      .Add("parentTargetTrans", &O_WeaponAnimation::parentTargetTrans)
      .Add("w_Idle", &O_WeaponAnimation::w_Idle)
      .Add("w_Move", &O_WeaponAnimation::w_Move)
      .Add("w_Fire", &O_WeaponAnimation::w_Fire)
      .Add("w_MoveIn", &O_WeaponAnimation::w_MoveIn)
      .Add("w_MoveOut", &O_WeaponAnimation::w_MoveOut);
}

void O_WeaponAnimation::Init() const {
  Add(movementAnimObj, w_Idle);
  Add(movementAnimObj, w_Move);
  Add(weaponAnimObj, w_Fire);
  Add(weaponAnimObj, w_MoveIn);
  Add(weaponAnimObj, w_MoveOut);
}

void O_WeaponAnimation::ShowWeapon() const { Blend(weaponAnimObj, w_MoveIn, kShowWeight); }

void O_WeaponAnimation::HideWeapon() const { Blend(weaponAnimObj, w_MoveOut, kShowWeight); }

void O_WeaponAnimation::Enable() {
  if (enabled) return;
  // Disable has to name the same method and object pairs to take these handlers off again.
  FPS_Events::OnInputMovementVector.Add<&O_WeaponAnimation::InputVectorMove>(*this);
  FPS_Events::OnWeaponFire.Add<&O_WeaponAnimation::WeaponFire>(*this);
  enabled = true;
}

void O_WeaponAnimation::Disable() {
  if (!enabled) return;
  FPS_Events::OnInputMovementVector.Remove<&O_WeaponAnimation::InputVectorMove>(*this);
  FPS_Events::OnWeaponFire.Remove<&O_WeaponAnimation::WeaponFire>(*this);
  enabled = false;
}

void O_WeaponAnimation::WeaponFire() { Blend(weaponAnimObj, w_Fire, kFireWeight); }

void O_WeaponAnimation::InputVectorMove(glm::vec3 inputVector) {
  // The comparison is exact: even a tiny nonzero input counts as moving.
  const bool still = inputVector == glm::vec3(0.0f);
  // Blending one clip in leaves the other where it was, so once both had played the input would
  // no longer change the mix: the other is faded out.
  Blend(movementAnimObj, still ? w_Idle : w_Move, still ? kIdleWeight : kMoveWeight);
  Blend(movementAnimObj, still ? w_Move : w_Idle, 0);
  MovementSpeed(glm::length(inputVector));
}

void O_WeaponAnimation::MovementSpeed(float speed) const {
  if (!movementAnimObj || !w_Move) return;
  // An input of (0.6, 0, 0.8) has length 1 and gives speed 1; zero input gives speed 0, which
  // holds the move clip still while it fades out.
  if (engine::AnimationState* state = movementAnimObj->State(w_Move->name)) state->speed = speed;
}

}  // namespace fpskit
