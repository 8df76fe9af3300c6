/*
 * Plays the game through injected input, exercising world streaming, block edits and light
 * updates, and counts the results for a JSON report. BeforeFrame runs the steps that are due and,
 * when none are left, has Plan pick the next random action; AfterFrame advances the frame number
 * and sees whether an edit took effect, so the two belong around each game frame. Settle holds the
 * steps back until world building is idle, after which Check compares light near the edits with a
 * fresh computation. Reaching the frame limit leads to a last settle and check if a map is
 * present.
 */
#include "game/soak/SoakDriver.h"

#include <sys/resource.h>

#include <algorithm>

#include "blocks/Block.h"
#include "blocks/BlockSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gui/Gui.h"
#include "engine/input/InputModule.h"
#include "game/edit/Builder.h"
#include "game/inventory/InventoryGUI.h"
#include "game/menu/StartGameMenu.h"
#include "player/MapRayIntersection.h"
#include "world/Chunk.h"
#include "world/LightConsistencyCheck.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace game {
namespace {
using engine::Key;

// 60 frames a second for 60 seconds; it only converts frames to minutes in the report.
constexpr int kFramesPerMinute = 3600;
// World streaming settles within seconds of the player standing still; much longer means it never will.
constexpr int kMaxSettleFrames = 3600;
constexpr int kIdleFramesToSettle = 3;  // a finished column and a search that found nothing more

engine::Engine& Engine() { return engine::Engine::Instance(); }
// Null outside a world, which is how Plan and BeforeFrame tell a menu from a world.
world::Map* SceneMap() { return Engine().FindObjectOfType<world::Map>(); }

// The menu entries on the way into a world: START GAME or a world button, and in the start-game menu
// (known by its "Back") every block set.
std::vector<std::string> WorldEntries() {
  const auto& painted = engine::Gui::PaintedButtons();
  const bool startMenu =
      std::any_of(painted.begin(), painted.end(), [](const auto& b) { return b.text == StartGameMenu::kBack; });
  std::vector<std::string> entries;
  for (const engine::Gui::PaintedButton& b : painted)
    if (startMenu ? b.text != StartGameMenu::kBack : b.text.starts_with("START") || b.text.starts_with("World "))
      entries.push_back(b.text);
  return entries;
}
}  // namespace

SoakDriver::SoakDriver(engine::InputModule& input, long long frames, uint64_t seed)
    : input_(input), frames_(frames), random_(seed) {}

void SoakDriver::After(int frames, Step step) {
  const long long due = frame_ + frames;
  // upper_bound puts a new step behind those already due on the same frame, so steps sharing a
  // frame run in the order they were added. At frame 100, After(30, ...) is due at 130.
  const auto at = std::upper_bound(steps_.begin(), steps_.end(), due,
                                   [](long long d, const auto& entry) { return d < entry.first; });
  steps_.insert(at, {due, std::move(step)});
}

void SoakDriver::BeforeFrame() {
  const std::string& scene = Engine().ActiveScene().Name();
  if (scene != scene_) {
    // The first scene seen is not counted as a change.
    if (!scene_.empty()) ++sceneChanges_;
    scene_ = scene;
    // Pending steps and edited columns belong to the scene that is gone. The dropped steps may
    // include key releases, so ReleaseAll has to follow.
    steps_.clear();
    editedColumns_.clear();
    ReleaseAll();
  }
  if (frame_ >= frames_ && !finishing_) {
    finishing_ = true;
    // The limit cuts a running action short. If LeaveWorld is still waiting to settle, the Settle
    // below replaces its continuation, so the last check runs instead of the way out.
    steps_.clear();
    ReleaseAll();
    if (SceneMap())
      Settle([this] {
        if (world::Map* settled = SceneMap()) Check(*settled);
        finished_ = true;
      });
    else
      finished_ = true;
  }
  if (Settling()) return;
  while (!steps_.empty() && steps_.front().first <= frame_) {
    // Taken off the list before it runs, because a step may call After and insert into the same
    // list. A step it adds with a delay of 0 still runs in this loop.
    Step step = std::move(steps_.front().second);
    steps_.erase(steps_.begin());
    step();
  }
  if (steps_.empty() && !finishing_ && !settled_) Plan();
}

void SoakDriver::AfterFrame() {
  ++frame_;
  if (!editTarget_) return;
  const world::Map* map = SceneMap();
  // Without a map the edit cannot be judged, so it is dropped uncounted.
  const world::BlockData after = map ? map->GetBlock(*editTarget_) : world::BlockData();
  // A changed direction counts as an edit even when the block stays the same. A removal counts
  // too, but adds no name to blocksPlaced_.
  if (map && (after.block != editBefore_.block || after.GetDirection() != editBefore_.GetDirection())) {
    ++edits_;
    // The shift rounds down for negative coordinates: x = -1 falls in column -1, where a division
    // would give 0.
    editedColumns_.insert({editTarget_->x >> world::Chunk::SIZE_X_BITS, editTarget_->z >> world::Chunk::SIZE_Z_BITS});
    if (after.block) blocksPlaced_.insert(after.block->GetName());
  }
  editTarget_.reset();
}

void SoakDriver::Plan() {
  if (world::Map* map = SceneMap())
    PlanWorld(*map);
  else
    PlanMenu();
}

void SoakDriver::PlanMenu() {
  After(Roll(20, 90), [this] {
    const std::vector<std::string> worlds = WorldEntries();
    // With no entry painted nothing is pressed; the steps run out and Plan tries again after a new
    // delay.
    if (!worlds.empty()) PressButton(worlds[Roll(0, static_cast<int>(worlds.size()) - 1)]);
  });
}

void SoakDriver::PlanWorld(world::Map& map) {
  // Of the hundred values, 30 walk, 10 swim or jump, 10 look, 30 edit, 10 choose a block, 9 pause
  // and 1 leaves the world.
  const int roll = Roll(0, 99);
  if (roll < 30) {  // walk, turning now and then, with a jump or two
    // W fills three of the six places, so half the draws walk forward.
    const Key keys[] = {Key::W, Key::W, Key::W, Key::A, Key::S, Key::D};
    const int frames = Roll(30, 240);
    Hold(keys[Roll(0, 5)], frames);
    if (Roll(0, 1)) {
      const float turn = static_cast<float>(Roll(-25, 25)) / 10.0f;
      // The axis is set once, between -2.5 and 2.5, and a later step puts it back to zero to end
      // the turn.
      After(0, [this, turn] { input_.SetAxis("Mouse X", turn); });
      After(Roll(5, 30), [this] { input_.SetAxis("Mouse X", 0.0f); });
    }
    // Hold is called inside the step so that its 8 frames count from the jump, not from the
    // planning.
    for (int jumps = Roll(0, 2); jumps > 0; --jumps) After(Roll(0, frames), [this] { Hold(Key::Space, 8); });
    Wait(frames + 1);
  } else if (roll < 40) {  // swim up, or jump on the spot
    const int frames = Roll(20, 180);
    Hold(Key::Space, frames);
    if (Roll(0, 1)) Hold(Key::W, frames);
    Wait(frames + 1);
  } else if (roll < 50) {  // look up or down
    const float pitch = static_cast<float>(Roll(-10, 10)) / 10.0f;
    After(0, [this, pitch] { input_.SetAxis("Mouse Y", pitch); });
    After(Roll(3, 20), [this] { input_.SetAxis("Mouse Y", 0.0f); });
  } else if (roll < 80) {  // a few edits
    const int edits = Roll(1, 4);
    // Edits lie at least 4 frames apart, so AfterFrame can judge each before the next replaces
    // editTarget_. The fourth comes at most 90 frames in, within the 130 waited.
    for (int i = 0, at = 0; i < edits; ++i, at += Roll(4, 30)) {
      const Key key = Roll(0, 1) ? Key::T : Key::R;
      After(at, [this, key] { Edit(key); });
    }
    Wait(130);
  } else if (roll < 90) {  // choose the next block of the set in the inventory
    const blocks::BlockSet* set = map.GetBlockSet().get();
    const int count = set ? set->GetBlockCount() : 0;
    // Goes through the set in turn and wraps at its end; an empty or missing set is skipped, which
    // also avoids a remainder by zero.
    if (count > 0) ChooseBlock(nextBlock_++ % count);
  } else if (roll < 99) {  // pause, then resume by key or button
    Tap(Key::Escape);
    const int paused = Roll(10, 120);
    if (Roll(0, 1))
      After(paused, [this] { Tap(Key::Escape); });
    else
      After(paused, [this] { PressButton("Resume"); });
    Wait(paused + 3);
  } else {  // now and then, to the menu and back into a world
    LeaveWorld();
  }
}

void SoakDriver::Hold(Key key, int frames) {
  After(0, [this, key] { input_.KeyDown(key); });
  After(frames, [this, key] { input_.KeyUp(key); });
}

// The inventory window's grid: the window's rectangle is set by the screen, its tiles share the width
// inside the window's padding and the scroll view's frame.
void SoakDriver::ChooseBlock(int index) {
  Tap(Key::E);
  After(3, [this, index] {
    const glm::vec2 screen = input_.ScreenSize();
    const engine::RectOffset& padding = engine::Gui::Skin().window.padding;
    constexpr float kViewFrame = 2.0f;
    const float pitch = (0.5f * screen.x - padding.Horizontal() - 3.0f * kViewFrame) / InventoryGUI::kColumns;
    // Tiles fill row by row: with 8 columns, index 10 is column 2, row 1. The added 0.5 aims at
    // the middle of the tile, and the same pitch serves both directions.
    const int column = index % InventoryGUI::kColumns, row = index / InventoryGUI::kColumns;
    Click({0.25f * screen.x + padding.left + kViewFrame + (column + 0.5f) * pitch,
           0.2f * screen.y + padding.top + 2.0f * kViewFrame + (row + 0.5f) * pitch});
  });
  After(6, [this, index] {
    const Builder* builder = Engine().FindObjectOfType<Builder>();
    const world::Map* map = SceneMap();
    const blocks::BlockSet* set = map ? map->GetBlockSet().get() : nullptr;
    // A wrong selection is only counted for the report; it does not fail the run.
    if (!builder || !set || builder->GetSelectedBlock() != set->GetBlock(index)) ++missedChoices_;
    Tap(Key::E);
  });
  Wait(8);
}

void SoakDriver::Edit(Key key) {
  const engine::Camera* camera = engine::Camera::Main();
  const world::Map* map = SceneMap();
  if (!camera || !map) return;
  const engine::Ray ray{camera->transform().Position(), camera->transform().Forward()};
  if (const std::optional<glm::vec3> hit = player::MapRayIntersection::Intersection(*map, ray, Builder::kReach)) {
    // The hit point lies on the boundary between two cells, so a small nudge along the ray decides
    // which one is watched.
    const float step = key == Key::T ? 0.01f : -0.01f;  // into the block hit, or back into the cell before it
    editTarget_ = map->ToWorld(player::MapRayIntersection::CellAt(*hit + ray.direction * step));
    editBefore_ = map->GetBlock(*editTarget_);
  }
  // The key is tapped even when nothing is in reach; then there is no target, and AfterFrame
  // counts nothing.
  Tap(key);
}

// Clicks the first painted button with this text. When there is none it returns false and sends no
// input.
bool SoakDriver::PressButton(const std::string& text) {
  for (const engine::Gui::PaintedButton& b : engine::Gui::PaintedButtons())
    if (b.text == text) {
      Click(b.rect.Center());
      return true;
    }
  return false;
}

void SoakDriver::Click(glm::vec2 guiPoint) {
  // GUI points count from the top and the mouse from the bottom: on a screen 720 high, a GUI y of
  // 40 becomes 680.
  const glm::vec2 point{guiPoint.x, static_cast<float>(input_.ScreenSize().y) - guiPoint.y};
  input_.MouseMove(point);
  input_.MouseButton(0, true);
  // Released a frame later, so that the game sees the button down for a frame.
  After(1, [this] { input_.MouseButton(0, false); });
}

// Checks the world before its map goes, then takes the pause menu's way out.
void SoakDriver::LeaveWorld() {
  Settle([this] {
    if (world::Map* map = SceneMap()) Check(*map);
    Tap(Key::Escape);
    After(3, [this] { PressButton("Menu"); });
    Wait(60);
  });
}

// Stops the player, since movement could keep the world streaming, and restarts both counters. A
// continuation still waiting is replaced.
void SoakDriver::Settle(Step then) {
  ReleaseAll();
  settled_ = std::move(then);
  idleFrames_ = 0;
  settleFrames_ = 0;
}

bool SoakDriver::Settling() {
  if (!settled_) return false;
  const world::WorldGenerator* generator = Engine().FindObjectOfType<world::WorldGenerator>();
  // Any frame spent building starts the count again, so the idle frames must be consecutive.
  idleFrames_ = generator && generator->IsBuilding() ? 0 : idleFrames_ + 1;
  if (idleFrames_ >= kIdleFramesToSettle) {
    // Moved out and cleared before the call, so the continuation may itself call Settle without
    // its new request being wiped.
    Step then = std::move(*settled_);
    settled_.reset();
    then();
    return false;
  }
  if (++settleFrames_ > kMaxSettleFrames) {
    failure_ = engine::Cat("world streaming did not settle within ", kMaxSettleFrames, " frames");
    settled_.reset();
    finished_ = true;
  }
  return true;
}

void SoakDriver::Check(world::Map& map) {
  world::WorldGenerator* generator = Engine().FindObjectOfType<world::WorldGenerator>();
  if (generator) largestWorld_ = std::max(largestWorld_, generator->GetColumnsBuilt());
  // A column is compared only when it and its eight neighbours are built, as light crosses column
  // borders. Without a generator each column counts as built.
  const auto built = [generator](int32_t cx, int32_t cz) {
    if (!generator) return true;
    for (int32_t dz = -1; dz <= 1; ++dz)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (!generator->GetColumnMap().IsBuilt(cx + dx, cz + dz)) return false;
    return true;
  };
  // An edit can change light next door, so its neighbours are checked too. The set merges
  // overlaps: edits in columns (0, 0) and (1, 0) give 12 columns, not 18.
  std::set<std::pair<int32_t, int32_t>> columns;
  for (const auto& [cx, cz] : editedColumns_)
    for (int32_t dz = -1; dz <= 1; ++dz)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (built(cx + dx, cz + dz)) columns.insert({cx + dx, cz + dz});
  for (const auto& [cx, cz] : columns) {
    const auto differences = world::LightConsistencyCheck::Compare(map, {cx, cz}, {cx, cz});
    ++checkedColumns_;
    // The first failure is kept and later ones do not overwrite it; the remaining columns are
    // still compared and counted.
    if (!differences.empty() && failure_.empty())
      failure_ = engine::Cat("light differs from scratch in ", differences.size(), " cells of chunk column (", cx, ", ",
                             cz, ") of ", scene_, ":\n", world::LightConsistencyCheck::Describe(differences));
  }
  editedColumns_.clear();
}

void SoakDriver::ReleaseAll() {
  // These are the keys that Hold is given; a new one used there must be added here, or it could
  // stay down after its release step is cleared.
  for (const Key key : {Key::W, Key::A, Key::S, Key::D, Key::Space}) input_.KeyUp(key);
  input_.SetAxis("Mouse X", 0.0f);
  input_.SetAxis("Mouse Y", 0.0f);
  input_.MouseButton(0, false);
}

nlohmann::json SoakDriver::Report() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // 5400 frames are reported as 1.5 minutes. light_check also reads "failed" after a settling
  // timeout, because both share failure_.
  return {{"simulated_minutes", static_cast<double>(frame_) / kFramesPerMinute},
          {"edits", edits_},
          {"blocks_placed", blocksPlaced_.size()},
          {"scene_changes", sceneChanges_},
          {"checked_columns", checkedColumns_},
          {"largest_world_columns", largestWorld_},
          {"missed_choices", missedChoices_},
          {"peak_rss_kb", usage.ru_maxrss},
          {"light_check", failure_.empty() ? "passed" : "failed"}};
}

}  // namespace game
