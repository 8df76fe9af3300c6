#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace fpskit {

class O_CharacterMotor;

// Puts the active motor (learned from the hub) into swimming while this object, which moves with
// the head, is inside a trigger whose object is named exactly "Water".
class M_CheckInWater : public engine::Component {
 public:
  engine::Ref<engine::Transform> camObj;  // the head
  O_CharacterMotor* motor = nullptr;      // the motor in charge; the hub's listeners share it
  bool isInWater = false;

  static engine::FieldTable Fields();

  // Listener of the hub's OnChangeCharacterMotor: swimming will go where camObj looks.
  void ControllerChanged(O_CharacterMotor* motorObj);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace fpskit
