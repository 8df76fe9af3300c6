#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class Camera;
class CharacterController;
class Collider;
}  // namespace engine

namespace fpskit {

class M_CharacterMotor;
class M_CrouchControl;
class M_GenericCamera;
class M_GenericGun;

// A self-contained first-person controller on the player's root: it reads keyboard and mouse or
// the touch screen, drives the character motor, turns the body, pitches the head, fires and
// switches the guns below it and crouches through the crouch control. Its on-screen controls are
// colliders seen by the GUI camera, tested by its own rays.
class M_AgentControl : public engine::Component {
 public:
  enum class ControlType { Computer = 0, Mobile = 1 };
  enum class StateOfAgent { Playable = 0, Disabled = 1, Dead = 2 };
  static constexpr int32_t kNoFinger = 1111;
  static constexpr float kKnobDistance = 50.0f;  // in front of the GUI camera

  engine::Ref<engine::Collider> fireBtn;
  engine::Ref<engine::Collider> dPad;
  engine::Ref<engine::Transform> joystickGraphic;  // shown under the pad finger
  engine::Ref<engine::Collider> switchWeaponsBtn;
  engine::Ref<engine::Collider> jumpBtn;
  engine::Ref<engine::Collider> sprintBtn;
  engine::Ref<engine::Collider> crouchBtn;
  engine::Ref<engine::Camera> guiCam;
  engine::Ref<engine::Transform> camObj;  // the head
  engine::Ref<engine::Transform> mainObj;
  float radiusForDPad = 100.0f;  // pixels of pad travel for full deflection
  float rotatePlayerDivider = 3.0f;
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float minimumY = -60.0f;
  float maximumY = 60.0f;
  float rotationY = 0.0f;  // head pitch, degrees
  int32_t finger_dPad = kNoFinger;
  int32_t finger_fireBtn = kNoFinger;
  int32_t finger_rotateControls = kNoFinger;
  int32_t finger_jumpBtn = kNoFinger;
  engine::Ref<engine::CharacterController> contr;
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Transform> trans;
  engine::Ref<M_CharacterMotor> motor;
  std::vector<engine::Ref<M_GenericGun>> gunsList;
  engine::Ref<M_GenericGun> currentGun;
  int32_t currentGunNum = 0;
  engine::Ref<M_GenericCamera> camComp;
  ControlType controls = ControlType::Computer;
  glm::vec2 dPadDown{0.0f};
  glm::vec2 firePadDown{0.0f};
  bool isCrouching = false;
  engine::Ref<M_CrouchControl> crouchComp;

  static engine::FieldTable Fields();

  void FireWeapon();
  // The next gun, the first past the last; returns its number.
  int32_t SwitchWeapon();
  // Gun weaponNum, or the current one again when there is no such gun; returns the number.
  int32_t SwitchWeapon(int32_t weaponNum);
  void MoveCharacter(glm::vec3 movement);
  // xRot turns the body about the world's up axis, yRot pitches the head (degrees).
  void CameraControls(float xRot, float yRot);
  void DisableFPS();
  void EnableFPS();
  void Interact(const std::string& interact);

  void Awake() override;
  void Start() override { EnableFPS(); }
  void Update() override;
  // Gives the engine's stick and look area back.
  void OnDisable() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void KeyboardInput();
  void FingerInput();
  void TouchBegan(const engine::Touch& touch);
  void TouchHeld(const engine::Touch& touch);
  void TouchEnded(const engine::Touch& touch);
  void ControllerVelocityUpdate();
  void Crouch();
  void SetJump(bool jump);
  void ShowTouchControls(bool show);
  void PlaceKnob(glm::vec2 pixel);
};

}  // namespace fpskit
