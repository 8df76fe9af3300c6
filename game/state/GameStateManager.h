#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Owns the paused/playing state, which lives in the engine's time scale (paused: 0.0001, so the
// world still creeps on), and the pointer's visibility and lock. Each frame Escape toggles the
// pause and Tab frees the pointer, both read from the keyboard, not the touch-controls facade; the
// game also pauses when its window loses the focus or the app goes to the background.
// Every write of the state sends "OnPause" or "OnResume" to all components of the manager's object.
class GameStateManager : public engine::Component {
 public:
  static constexpr float kPausedTimeScale = 0.0001f;

  // The scene's manager, looked up once and cached until its object is destroyed; null when the
  // scene has none.
  static GameStateManager* Manager();

  static bool IsPause();
  // Also writes the pointer (visible while paused) and sends the message even when the state
  // does not change.
  static void SetPause(bool pause);
  static bool IsPlaying() { return !IsPause(); }
  static void SetPlaying(bool playing) { SetPause(!playing); }

  void Start() override;
  void Update() override;

 private:
  static engine::Ref<GameStateManager> manager_;
};

}  // namespace game
