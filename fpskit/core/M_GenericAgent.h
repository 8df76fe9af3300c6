#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "fpskit/core/Event.h"
#include "fpskit/core/O_GeneralInfo.h"
#include "fpskit/motor/O_CharacterMotor.h"
#include "fpskit/motor/O_Modifier.h"
#include "fpskit/weapons/O_DamageObj.h"

namespace engine {
class Camera;
}

namespace fpskit {

class M_GenericButton;

// The root component of a character in the generic design. It forwards keyboard, mouse and touch
// input to the buttons below it and raises events for the character's other components; it keeps
// no game state. It never reads input by itself: a subclass or a subscriber of OnAgentUpdate calls
// KeyboardInput or FingerInput once per frame. Handlers are called through the kit's Event, so a
// handler that throws ends that one raise.
class M_GenericAgent : public engine::Component {
 public:
  struct SetupInfo {
    std::vector<engine::Ref<M_GenericButton>> btnList;  // emptied entries are skipped
    engine::Ref<engine::Camera> guiCam;                 // shows the buttons; touch rays start here
    static engine::FieldTable Fields();
  };

  SetupInfo btnSetup;
  O_CharacterMotor agentMovement;  // not driven by the agent
  Event<> OnAgentUpdate;
  Event<> OnAgentFixedUpdate;
  Event<glm::vec3> OnInputMovementVector;
  Event<glm::vec3> OnInputRotationVector;
  Event<bool> OnInputJump;
  Event<bool> OnInputCrouch;
  Event<> OnInputFire;
  Event<const std::string&> OnInputString;  // never raised here
  Event<int32_t> OnSwitchWeapon;
  Event<> OnEventDeath;
  Event<> OnEnableAgent;
  Event<> OnDisableAgent;
  Event<const engine::Touch&, const engine::RaycastHit&> OnTouchDown;  // never raised here
  Event<const engine::Touch&, const engine::RaycastHit&> OnTouchHold;  // never raised here
  Event<const engine::Touch&, const engine::RaycastHit&> OnTouchUp;    // never raised here
  Event<int32_t> OnTakeDamage;
  Event<const O_DamageObj&> OnTakeDamageObj;
  Event<O_Modifier&> OnModify;
  Event<const engine::ControllerColliderHit&> OnEventControllerColliderHit;
  O_GeneralInfo info;  // built at creation

  // Answers the message "TakeDamage" with either payload.
  M_GenericAgent();
  // A copy has the fields of the original and no subscribers.
  M_GenericAgent(const M_GenericAgent& other);

  static engine::FieldTable Fields();

  // The buttons on this object and its active descendants, in hierarchy order.
  void SetButtonSetupVariables();

  void Reset() override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) final;

  virtual void KeyboardInput();
  virtual void FingerInputEvents() {}
  virtual void FingerInput();
  virtual void InputMovementVector(const glm::vec3& movement);
  virtual void InputRotationVector(const glm::vec3& rotation);
  virtual void InputAcceleration(float /*accel*/) {}
  virtual void InputBrake(float /*brake*/) {}
  virtual void InputFire();
  virtual void InputCrouch(bool isCrouching);
  virtual void InputJump(bool isJumping);
  virtual void InputString(const std::string& /*command*/) {}
  virtual void InputKeyboardDown(const std::string& buttonName);
  virtual void InputKeyboardHold(const std::string& buttonName);
  virtual void InputKeybaordUp(const std::string& buttonName);
  virtual void SwitchWeapon(int32_t num);
  virtual void DisableAgent();
  virtual void EnableAgent();
  virtual void TakeDamage(int32_t damage);
  virtual void TakeDamage(const O_DamageObj& damage);
  virtual void Death();
  virtual void Modify(O_Modifier& modifier);

 private:
  void ReceiveMessages();
  template <class Call>
  void ForEachButton(Call call) const;
  void KeyboardStep(M_GenericButton& button, const std::string& name);
  void TouchBegan(const engine::Touch& touch);
  void TouchHeld(const engine::Touch& touch);
  void TouchEnded(const engine::Touch& touch);
};

}  // namespace fpskit
