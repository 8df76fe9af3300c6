#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace player {

class CharacterCollider;

// Swims the body in water, one Move per physics step: steering, sinking and rising, with no ground
// rule and no jump. Like the land motor it keeps no velocity of its own.
class CharacterMotorSwimming : public engine::Component {
 public:
  static constexpr float kMoveSpeed = 5.0f;
  static constexpr float kMaxAcceleration = 10.0f;  // per step, not scaled by its length
  static constexpr float kGravity = 15.0f;
  static constexpr float kMaxFallSpeed = 4.0f;
  static constexpr float kEmersionAcceleration = 60.0f;
  static constexpr float kMaxEmersionSpeed = 4.0f;

  glm::vec3 inputMoveDirection{0.0f};  // world space
  bool inputEmersion = false;          // asks to rise

  void Awake() override;
  void FixedUpdate() override;

  // One physics step of length `dt`.
  void Step(float dt);
  void ApplyMoving(glm::vec3& velocity) const;
  void ApplyGravity(glm::vec3& velocity, float dt) const;
  void ApplyEmersion(glm::vec3& velocity, float dt) const;

  CharacterCollider* GetCharacter() const { return character_.Get(); }

 private:
  engine::Ref<CharacterCollider> character_;
};

}  // namespace player
