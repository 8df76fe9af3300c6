#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "fpskit/core/FPS_Input.h"

namespace fpskit {

class M_Agent_Regular;

// The sprint button: while a finger holds it, the agent's standing motor runs forward at
// `newSprintSpeed`; letting go restores the speed that motor had at creation.
class Btn_Sprint : public engine::Component {
 public:
  FPS_Input::Button btnInfo;
  engine::Ref<M_Agent_Regular> agent;
  float newSprintSpeed = 0.0f;
  float oldSpeed = 0.0f;

  static engine::FieldTable Fields();

  void Awake() override;
  void OnEnable() override;
  // A held button lets go, so the sprint speed does not stay in force.
  void OnDisable() override;

  void OnTouchDown(const engine::Touch&) { SetForwardSpeed(newSprintSpeed); }
  void OnTouchHold(const engine::Touch&) {}
  void OnTouchUp(const engine::Touch&) { SetForwardSpeed(oldSpeed); }

 private:
  void SetForwardSpeed(float speed) const;
};

}  // namespace fpskit
