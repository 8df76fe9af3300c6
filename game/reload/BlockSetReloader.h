#pragma once
#include <map>
#include <string>

#include "blocks/BlockSetWatcher.h"
#include "engine/core/Component.h"

namespace blocks {
class BlockSet;
}

namespace game {

// Reads the block-set files that components hold (blocks::BlockSetHolder, enabled or not) again when they are
// saved, looking at each file's time and size every kPollSeconds of real time. A clean read replaces the set in
// the assets cache and in every holder of the old one; a failed read keeps the running set and shows the reader's
// message on screen for kMessageSeconds (it is in the log too). Lives on a persistent object of its own, so one
// serves every scene.
class BlockSetReloader : public engine::Component {
 public:
  static constexpr float kPollSeconds = 0.3f;
  static constexpr float kMessageSeconds = 5.0f;

  // The reloader on a new persistent object; none on a phone, nor when not `wanted`.
  static BlockSetReloader* Install(bool wanted);

  void Update() override;
  void OnGUI() override;

  // Looks at every held set's file now.
  void Poll();
  // The failure shown now; empty when none.
  const std::string& GetMessage() const { return message_; }

 private:
  void Reload(const std::string& path, const blocks::BlockSetWatcher& watcher);

  std::map<std::string, blocks::BlockSetWatcher> watchers_;  // by the set's asset path
  float sincePoll_ = 0.0f;
  std::string message_;
  float messageLeft_ = 0.0f;
};

}  // namespace game
