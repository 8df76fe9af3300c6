#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "world/BlockData.h"
#include "world/Vector3i.h"

namespace engine {
class InputModule;
}
namespace world {
class Map;
}

namespace game {

// Plays by itself for a number of frames, as a player at a keyboard and mouse would, through the input
// module only: walks, turns, jumps and swims, removes blocks and places every block of the set in turn after
// choosing it in the inventory, pauses and resumes, and goes to the menu and back into a world. One seed
// gives one run. Before it leaves a world, and at the end, it checks the light of every chunk column an edit
// could have changed against the light computed from scratch.
class SoakDriver {
 public:
  SoakDriver(engine::InputModule& input, long long frames, uint64_t seed);

  // Call before each engine frame, and AfterFrame after it.
  void BeforeFrame();
  void AfterFrame();
  // The frames have run out and the last check is done.
  bool Finished() const { return finished_; }

  // Empty while every check passed.
  const std::string& Failure() const { return failure_; }
  // Simulated minutes, edits, scene changes, blocks placed, checked columns, the largest world and peak RSS.
  nlohmann::json Report() const;

 private:
  using Step = std::function<void()>;

  void Plan();
  void PlanWorld(world::Map& map);
  void PlanMenu();
  void After(int frames, Step step);
  void Wait(int frames) {
    After(frames, [] {});
  }
  void Hold(engine::Key key, int frames);
  void Tap(engine::Key key) { Hold(key, 1); }
  void ChooseBlock(int index);
  void Edit(engine::Key key);
  bool PressButton(const std::string& text);
  void Click(glm::vec2 guiPoint);
  void LeaveWorld();
  // Releases every key and runs `then` once world streaming has claimed and lit every column in reach.
  void Settle(Step then);
  // True while settling holds the plan back.
  bool Settling();
  void Check(world::Map& map);
  void ReleaseAll();
  int Roll(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }

  engine::InputModule& input_;
  long long frames_;
  long long frame_ = 0;
  std::mt19937_64 random_;
  std::vector<std::pair<long long, Step>> steps_;  // due frame, in order of due frame and then of planning
  std::optional<Step> settled_;
  int idleFrames_ = 0;
  int settleFrames_ = 0;
  bool finishing_ = false;
  bool finished_ = false;
  std::string failure_;

  std::string scene_;
  std::optional<world::Vector3i> editTarget_;
  world::BlockData editBefore_;
  std::set<std::pair<int32_t, int32_t>> editedColumns_;
  int nextBlock_ = 0;
  int edits_ = 0;
  int sceneChanges_ = 0;
  int checkedColumns_ = 0;
  int largestWorld_ = 0;  // chunk columns one world visit generated: what memory grows with
  int missedChoices_ = 0;
  std::set<std::string> blocksPlaced_;
};

}  // namespace game
