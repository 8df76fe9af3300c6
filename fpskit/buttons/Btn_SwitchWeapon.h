#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "fpskit/core/FPS_Input.h"

namespace engine {
class Material;
}

namespace fpskit {

// The weapon-switch button: a tap (or "Switch Weapon" off the phone) switches to the next weapon,
// at most once per `timeBeforeTouchAgain` seconds. At start it shows the first weapon.
class Btn_SwitchWeapon : public engine::Component {
 public:
  struct SwitchWeaponBtn {
    std::shared_ptr<engine::Material> standingMat, crouchMat;  // not read
    float timeBeforeTouchAgain = 1.0f;
    int32_t weaponIndex = 0;
    float timeBeforeTouchCounter = 0.0f;  // time of the last switch

    static engine::FieldTable Fields();
    int32_t WeaponIndex() const { return weaponIndex; }
    void SwitchWeapon();
    void SwitchWeapon(int32_t index);

   private:
    bool Ready() const;
  };

  FPS_Input::Button btnInfo;
  SwitchWeaponBtn switchBtn;
  bool isComputerControlled = false;

  static engine::FieldTable Fields();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnTouchDown(const engine::Touch&) { switchBtn.SwitchWeapon(); }
  void OnTouchHold(const engine::Touch&) {}
  void OnTouchUp(const engine::Touch&) {}
};

}  // namespace fpskit
