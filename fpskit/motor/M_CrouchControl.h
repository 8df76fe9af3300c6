#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"

namespace fpskit {

// Crouching as a scene component, driven by the agent through its targets: each frame the head
// and the controller move smoothly toward them.
class M_CrouchControl : public engine::Component {
 public:
  float speed = 0.5f;                        // interpolation factor per frame
  engine::Ref<engine::Transform> playerObj;  // the character's root
  engine::Ref<engine::Transform> mainObj;    // the head
  engine::Ref<engine::CharacterController> contr;
  float mainToPos = 0.5f;    // target head height
  float contrSizeTo = 2.0f;  // target controller height

  static engine::FieldTable Fields();

  void ChangeVariables(float mainPos, float contrSize);
  void Update() override;
};

}  // namespace fpskit
