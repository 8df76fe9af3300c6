#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace world {
class Map;
}

namespace player {

class CharacterCollider;
class CharacterMotor;
class CharacterMotorSwimming;

// Each frame: chooses the land or the water motor by whether the body is in a fluid block, enables
// exactly that one and feeds it the movement direction (turned with the player object) and the jump
// or rise control, read through engine::TouchControls.
class CharacterInputController : public engine::Component {
 public:
  float jumpPressedTime = kNotPressed;  // game time of the last "Jump" press; kNotPressed when not held
  // The player's choice (pause menu) for every body until the app ends: while "Jump" is held, each
  // landing jumps again. Off, a held control jumps once.
  static inline bool holdToJump = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // True when the point one fifth of the body's height above the feet lies in a fluid block.
  bool IsInWater() const;

  static constexpr float kNotPressed = -100.0f;
  // How long a jump press stays valid while held, so a press just before landing still jumps.
  static constexpr float kJumpBuffer = 0.2f;
  static constexpr float kWaterSampleHeight = 0.2f;  // of the body's height

 private:
  engine::Ref<CharacterCollider> character_;
  engine::Ref<CharacterMotor> motor_;
  engine::Ref<CharacterMotorSwimming> waterMotor_;
  engine::Ref<world::Map> map_;
};

}  // namespace player
