#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "fpskit/motor/O_CharacterMotor.h"
#include "fpskit/weapons/O_DamageObj.h"

namespace fpskit {

// The player character of the hub design: it turns the movement and look input published on
// FPS_Events into the current motor's input, the body's yaw and the head's pitch, and forwards its
// frame, physics-step and controller-hit calls to that motor. The motor in charge changes only
// through FPS_Events::OnChangeCharacterMotor; the agent's own standing motor is published at start
// and again whenever no motor is in charge. It answers the message "TakeDamage".
class M_Agent_Regular : public engine::Component {
 public:
  struct CameraInfo {
    engine::Ref<engine::Transform> camObj;  // the head
    glm::vec2 minMaxRotation{0.0f};         // lowest and highest pitch, degrees
    float rotationY = 0.0f;                 // the current pitch, degrees
    static engine::FieldTable Fields();
    void Rotate(float yRot);
  };

  struct RotatePlayerInfo {
    engine::Ref<engine::Transform> thisTrans;  // what turns
    glm::vec2 minMaxRotation{0.0f};            // yaw limits, degrees; (0, 0): unlimited
    float rotationY = 0.0f;                    // the current yaw when limited, degrees
    static engine::FieldTable Fields();
    void Rotate(float yRot);
  };

  struct PlayerStats {
    int32_t healthPoints = 100;
    static engine::FieldTable Fields();
    // Publishes the health left on FPS_Events::OnChangePlayerHealth; it may go below zero.
    void TakeDamage(const O_DamageObj& damageObj);
  };

  CameraInfo camInfo;
  RotatePlayerInfo rotatePlayerInfo;
  PlayerStats playerStats;
  O_CharacterMotor motor;                     // the standing motor
  O_CharacterMotor* currentMotor = nullptr;  // the motor in charge; not owned
  engine::Ref<engine::Transform> trans;
  engine::Ref<engine::CharacterController> contr;

  M_Agent_Regular();
  // A copy has no motor in charge, so that it drives its own standing motor.
  M_Agent_Regular(const M_Agent_Regular& other);
  // Also when the engine ends without destroying the scene: the hub must not keep its handlers.
  ~M_Agent_Regular() override { Unsubscribe(); }

  static engine::FieldTable Fields();

  void ChangeCharacterMotor(O_CharacterMotor* motorObj);
  // A stick vector of length l drives the motor at l², at most 1.
  void InputMovementVector(glm::vec3 movement);
  void InputRotationVector(glm::vec3 rotation);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  // Those that held the motor it drove (buttons, the water check) let go of it.
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void TakeDamage(const O_DamageObj& damageObj) { playerStats.TakeDamage(damageObj); }
  void Unsubscribe();
};

}  // namespace fpskit
