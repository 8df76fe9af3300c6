#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "player/CharacterMotorJumping.h"
#include "player/CharacterMotorMoving.h"

namespace player {

class CharacterCollider;

// Walks, falls and jumps the body on land, one Move per physics step. It keeps no velocity: each
// step starts from the displacement the collider last achieved, so whatever a collision took away
// is gone. The input controller fills the input fields every frame.
class CharacterMotor : public engine::Component {
 public:
  CharacterMotorMoving motorMoving;
  CharacterMotorJumping motorJumping;
  glm::vec3 inputMoveDirection{0.0f};  // world space, length at most 1
  bool inputJump = false;              // asks to start a jump
  bool holdingInputJump = false;       // the jump control is held

  void Awake() override;
  void FixedUpdate() override;

  // One physics step of length `dt` at game time `now`.
  void Step(float dt, float now);
  bool IsGrounded() const;
  // For on-screen jump buttons: ask for a jump, and stop asking.
  void Zipla() { inputJump = true; }
  void ZiplaBitti() { inputJump = false; }

  CharacterCollider* GetCharacter() const { return character_.Get(); }

 private:
  engine::Ref<CharacterCollider> character_;
};

}  // namespace player
