#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "fpskit/core/FPS_Interfaces.h"
#include "fpskit/core/O_GeneralInfo.h"
#include "fpskit/weapons/M_GenericGun.h"
#include "fpskit/weapons/O_Spring.h"

namespace fpskit {

// The generic design's gun: it keeps its fire rate and plays its switch-out before handing over,
// but fires nothing (a gun that spawns bullets derives from it).
class M_RegularGun : public M_GenericGun {
 public:
  struct WeaponInfo {
    float fireRate = 0.2f;
    float fireCounter = 0;
    engine::Ref<engine::Transform> bullet;  // not read
    std::function<void()> del;              // the pending switch's continuation
    I_Shoot* muzzle = nullptr;              // not read

    static engine::FieldTable Fields();
  };

  // The gun's clips on its animation components.
  struct O_WeaponAnimation {
    engine::Ref<engine::Animation> environmentAnimObj;
    engine::Ref<engine::Animation> movementAnimObj;  // plays w_Idle and w_Move
    engine::Ref<engine::Animation> weaponAnimObj;    // plays w_Fire
    engine::Ref<engine::Transform> targetTrans;
    engine::Ref<engine::Transform> parentTargetTrans;
    std::shared_ptr<engine::AnimationClip> w_Idle, w_Move, w_Fire, w_MoveIn, w_MoveOut;

    static engine::FieldTable Fields();

    void Init(const O_GeneralInfo& info) const;
    // Blends toward the idle clip when the input is zero, toward the move clip otherwise.
    void InputVectorMove(glm::vec3 inputVector) const;
    void MovementSpeed(float speed) const;
  };

  WeaponInfo weaponInfo;
  O_WeaponAnimation weaponAnimationObj;
  O_Spring::SimpleSpring simpleSpring;
  glm::vec3 startingPosition{0.0f};
  O_GeneralInfo info;

  static engine::FieldTable Fields();

  void Awake() override;
  void FireWeapon() override;
  void EnableWeapon() override;
  // Runs `del` once w_MoveOut has played.
  void SwitchOutWeapon(std::function<void()> del) override;
  void TurnWeaponOn();
  void TurnWeaponOff() { DisableWeapon(); }
};

}  // namespace fpskit
