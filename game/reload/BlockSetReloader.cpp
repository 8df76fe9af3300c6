/*
 * Reloads block sets while the game runs. Update counts real time and calls Poll at intervals;
 * Poll gathers the distinct sets in use and compares their files through one watcher per path. A
 * changed file goes to Reload, which either swaps the fresh set into the cache and the holders or
 * leaves a message that OnGUI draws until its time runs out.
 */
#include "game/reload/BlockSetReloader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "blocks/BlockSet.h"
#include "blocks/BlockSetHolder.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "game/menu/GameSetup.h"

namespace game {
namespace {
using engine::Gui;

// In front of every other window and menu.
constexpr int kMessageDepth = -100;

std::vector<blocks::BlockSetHolder*> Holders() {
  // The true includes disabled holders, which would otherwise keep the old set.
  return engine::Engine::Instance().FindObjectsOfType<blocks::BlockSetHolder>(true);
}
}  // namespace

BlockSetReloader* BlockSetReloader::Install(bool wanted) {
  if (!wanted || engine::Engine::Instance().Options().phone) return nullptr;
  engine::GameObject& object = engine::GameObject::Create("BlockSetReloader");
  // Keeps the object across scene loads, and with it the watchers and their remembered file
  // states.
  engine::DontDestroyOnLoad(object);
  return &object.AddComponent<BlockSetReloader>();
}

void BlockSetReloader::Update() {
  // Unscaled, so polling and the message's timeout go on when game time is stopped.
  const float delta = engine::Time::UnscaledDelta();
  messageLeft_ = std::max(0.0f, messageLeft_ - delta);
  if (messageLeft_ == 0.0f) message_.clear();
  sincePoll_ += delta;
  if (sincePoll_ < kPollSeconds) return;
  sincePoll_ = 0.0f;
  Poll();
}

void BlockSetReloader::Poll() {
  // Several holders can share one set; listing it once means its file is checked once per poll.
  std::vector<const blocks::BlockSet*> sets;
  for (const blocks::BlockSetHolder* holder : Holders())
    if (const blocks::BlockSet* set = holder->HeldBlockSet())
      if (std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
  for (const blocks::BlockSet* set : sets) {
    const std::string path = engine::Assets::PathOf(*set);
    if (path.empty()) continue;  // made in code, not read from a file
    const auto [watcher, added] = watchers_.try_emplace(path, engine::Assets::Path(path));
    // A path seen for the first time only gets its watcher here; later polls look for changes, so
    // the first sighting causes no reload.
    if (!added && watcher->second.Changed()) Reload(path, watcher->second);
  }
}

void BlockSetReloader::Reload(const std::string& path, const blocks::BlockSetWatcher& watcher) {
  const blocks::BlockSetWatcher::Reading reading = watcher.Read();
  // Returning before anything is replaced leaves the cache and holders on the running set.
  if (!reading.set) {
    message_ = reading.error;
    messageLeft_ = kMessageSeconds;
    return;
  }
  // Kept alive until every holder has looked its blocks up in the fresh set.
  const std::shared_ptr<blocks::BlockSet> old = engine::Assets::Load<blocks::BlockSet>(path);
  // Taken before any swap: some holders report the set of another (the builder, the map's).
  std::vector<blocks::BlockSetHolder*> holders = Holders();
  // Leaves only holders of the set being replaced, so users of other sets are not touched.
  std::erase_if(holders, [&old](const blocks::BlockSetHolder* holder) { return holder->HeldBlockSet() != old.get(); });
  // Comes after the old set was fetched by the same path; in the reverse order that fetch would
  // give the fresh set and no holder would match.
  engine::Assets::Replace(path, reading.set);
  for (blocks::BlockSetHolder* holder : holders) holder->SwapBlockSet(*old, reading.set);
  if (GameSetup::blockSet == old) GameSetup::blockSet = reading.set;  // the start menu's choice, for later worlds
  // A good read also ends an earlier failure message before its time is up.
  message_.clear();
  messageLeft_ = 0.0f;
  engine::Log::Info(engine::Cat("Block set ", path, " read again: ", reading.set->GetBlockCount(), " blocks"));
}

void BlockSetReloader::OnGUI() {
  if (message_.empty()) return;
  Gui::SetDepth(kMessageDepth);
  engine::GuiStyle style = Gui::Skin().box;
  style.wordWrap = true;
  style.alignment = engine::TextAnchor::MiddleLeft;
  const glm::vec2 screen = engine::Screen::Size();
  const float margin = 0.02f * screen.y;
  // Short messages get a box of their own width; longer ones stop at 70 % of the screen and wrap,
  // so the height is worked out from the final width.
  const float width = std::min(style.CalcSize(message_).x, 0.7f * screen.x);
  const float height = style.CalcHeight(message_, width);
  Gui::Box({(screen.x - width) * 0.5f, screen.y - margin - height, width, height}, message_, style);
}

}  // namespace game
