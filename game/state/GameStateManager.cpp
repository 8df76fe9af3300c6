/*
 * Keeps no pause flag of its own: SetPause writes the engine's time scale and IsPause reads it
 * back. SetPause also sets the pointer's visibility and notifies the components beside the
 * manager. Update turns Escape, Tab and a lost focus into those changes.
 */
#include "game/state/GameStateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"

namespace game {
namespace {
using engine::Input;
using engine::Key;

// Every key the world scene needs gets a button on a phone, so the game plays by touch alone.
void DeclarePhoneButtons() {
  engine::TouchControls::AddKeyButton(Key::T, "Remove");
  engine::TouchControls::AddKeyButton(Key::R, "Place");
  engine::TouchControls::AddKeyButton(Key::E, "Inventory");
  engine::TouchControls::AddKeyButton(Key::Escape, "Pause");
  engine::TouchControls::AddKeyButton(Key::P, "Menu");
  engine::TouchControls::SetShown(true);
}
}  // namespace

engine::Ref<GameStateManager> GameStateManager::manager_;

GameStateManager* GameStateManager::Manager() {
  if (!manager_ && engine::Engine::Exists()) manager_ = engine::Engine::Instance().FindObjectOfType<GameStateManager>();
  return manager_.Get();
}

bool GameStateManager::IsPause() { return engine::Time::Scale() <= kPausedTimeScale; }

void GameStateManager::SetPause(bool pause) {
  engine::Time::SetScale(pause ? kPausedTimeScale : 1.0f);
  Input::SetCursorVisible(pause);
  // Without a manager the time scale and the pointer still change; just the message is dropped.
  if (GameStateManager* manager = Manager()) manager->gameObject().SendMessage(pause ? "OnPause" : "OnResume");
}

void GameStateManager::Start() {
  Input::SetCursorVisible(false);
  if (engine::TouchControls::OnScreen()) DeclarePhoneButtons();
}

void GameStateManager::Update() {
  // Runs before the keys are read, so a pause made below reaches the lock on the next update. Tab
  // sets both itself and needs no such wait.
  Input::SetCursorLocked(!Input::CursorVisible());
  if (Input::GetKeyDown(Key::Tab)) {
    Input::SetCursorVisible(true);
    Input::SetCursorLocked(false);
  }
  if (Input::GetKeyDown(Key::Escape)) SetPause(!IsPause());
  // The IsPlaying test avoids a second "OnPause" when Escape has just paused in this same update.
  if (Input::FocusLost() && IsPlaying()) SetPause(true);
}

}  // namespace game
