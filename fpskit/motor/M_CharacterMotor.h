#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "fpskit/motor/CharacterMotorCore.h"

namespace fpskit {

// The character motor as a scene component on the character's object: it finds its transform and
// controller there at creation, the engine drives its steps and controller hits, and it sends
// "OnFall", "OnLand", "OnJump" and "OnExternalVelocity" to its object.
class M_CharacterMotor : public engine::Component, public CharacterMotorCore {
 public:
  static engine::FieldTable Fields() { return FieldsOf<M_CharacterMotor>(); }

  void Awake() override;
  void Update() override { FrameStep(); }
  void FixedUpdate() override { PhysicsStep(); }
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { ControllerHit(hit); }

 private:
  void SendMotorMessage(std::string_view name, engine::Receiver receiver) override;
};

}  // namespace fpskit
