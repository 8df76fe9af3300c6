/*
 * Registers a gun's clips, limits how often a pull counts and holds back a weapon switch for the
 * length of the departing clip. Awake records the rest position that EnableWeapon later gives back
 * to the target's parent, so it has to run first. A switch leaves the caller's continuation in
 * weaponInfo, where TurnWeaponOn finds it after the delay.
 */
#include "fpskit/weapons/M_RegularGun.h"

#include "engine/core/Time.h"

namespace fpskit {

namespace {
constexpr float kIdleWeight = 0.5f;
constexpr float kMoveWeight = 0.2f;

// A missing component or clip is passed over silently, so a gun may leave either unset.
void Add(const engine::Ref<engine::Animation>& animation, const std::shared_ptr<engine::AnimationClip>& clip) {
  if (animation && clip) animation->AddClip(clip, clip->name);
}
}  // namespace

engine::FieldTable M_RegularGun::WeaponInfo::Fields() {
  return engine::FieldTable()
      .Add("fireRate", &WeaponInfo::fireRate)
      .Add("fireCounter", &WeaponInfo::fireCounter)
      .Add("bullet", &WeaponInfo::bullet);
}

engine::FieldTable M_RegularGun::O_WeaponAnimation::Fields() {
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

void M_RegularGun::O_WeaponAnimation::Init(const O_GeneralInfo&) const {
  Add(movementAnimObj, w_Idle);
  Add(movementAnimObj, w_Move);
  Add(weaponAnimObj, w_Fire);
}

void M_RegularGun::O_WeaponAnimation::InputVectorMove(glm::vec3 inputVector) const {
  // Compared exactly, so an input as small as (0.001, 0, 0) already picks the move clip.
  const bool still = inputVector == glm::vec3(0.0f);
  const auto& clip = still ? w_Idle : w_Move;
  if (movementAnimObj && clip) movementAnimObj->Blend(clip->name, still ? kIdleWeight : kMoveWeight);
}

void M_RegularGun::O_WeaponAnimation::MovementSpeed(float speed) const {
  if (!movementAnimObj || !w_Move) return;
  // The state is looked up by the clip's name, the same name Add registered it under; without such
  // a state nothing changes.
  if (engine::AnimationState* state = movementAnimObj->State(w_Move->name)) state->speed = speed;
}

engine::FieldTable M_RegularGun::Fields() {
  return engine::FieldTable()
      .Add("weaponInfo", &M_RegularGun::weaponInfo)
      .Add("weaponAnimationObj", &M_RegularGun::weaponAnimationObj)
      .Add("simpleSpring", &M_RegularGun::simpleSpring)
      .Add("startingPosition", &M_RegularGun::startingPosition);
}

void M_RegularGun::Awake() {
  info.Init(*this);
  startingPosition = transform().LocalPosition();
  // Comes after info.Init, since it is handed the filled record. DisableWeapon is virtual and runs
  // last, so an override finds the clips and the spring already set up.
  weaponAnimationObj.Init(info);
  simpleSpring.Init();
  DisableWeapon();
}

void M_RegularGun::FireWeapon() {
  const float now = engine::Time::Now();
  // fireCounter holds the time of the last accepted pull, not a count. With a fireRate of 0.2 and
  // a pull accepted at 10.0, one at 10.1 is ignored and one at 10.3 is accepted.
  if (now - weaponInfo.fireCounter > weaponInfo.fireRate) weaponInfo.fireCounter = now;
}

void M_RegularGun::EnableWeapon() {
  if (weaponAnimationObj.parentTargetTrans) weaponAnimationObj.parentTargetTrans->SetLocalPosition(startingPosition);
}

void M_RegularGun::SwitchOutWeapon(std::function<void()> del) {
  weaponInfo.del = std::move(del);
  const auto& moveOut = weaponAnimationObj.w_MoveOut;
  // Without a w_MoveOut clip the delay is 0, but the hand-over still goes through Invoke.
  Invoke([this] { TurnWeaponOn(); }, moveOut ? moveOut->Length() : 0.0f);
}

// Disabled before the next gun is switched in, so that when that gun is this one it ends switched in.
void M_RegularGun::TurnWeaponOn() {
  DisableWeapon();
  // An empty continuation is skipped, because calling an empty std::function throws.
  if (weaponInfo.del) weaponInfo.del();
}

}  // namespace fpskit
