#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace blocks {

class BlockSet;

// Tells when a block-set file was saved again (its modification time or size changed), and reads it into a
// set of its own, so that a failed read leaves the running set alone.
class BlockSetWatcher {
 public:
  // Takes the file's state now, so that only later saves count.
  explicit BlockSetWatcher(std::string path);

  // True once for each change of the file's state since the last call; a missing file is a state too.
  bool Changed();

  struct Reading {
    std::shared_ptr<BlockSet> set;  // null when the read failed
    std::string error;              // the reader's first error, for the player
  };
  // A fresh set from the file; its messages also go to the log.
  Reading Read() const;

  const std::string& GetPath() const { return path_; }

 private:
  struct State {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    friend bool operator==(const State&, const State&) = default;
  };
  State Look() const;

  std::string path_;
  State state_;
};

}  // namespace blocks
