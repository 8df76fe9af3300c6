/*
 * Polls a block-set file for changes and loads it on request. Changed compares the file's present
 * state with the remembered one, while Read leaves that state alone and gives back either a set or
 * an error text.
 */
#include "blocks/BlockSetWatcher.h"

#include <system_error>

#include "blocks/BlockSet.h"
#include "engine/core/Log.h"

namespace blocks {

// Look reads path_, so path_ has to stay declared before state_.
BlockSetWatcher::BlockSetWatcher(std::string path) : path_(std::move(path)), state_(Look()) {}

BlockSetWatcher::State BlockSetWatcher::Look() const {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path_, error);
  // Missing files compare equal, so a deletion is reported once and the file's return once more.
  if (error) return {};
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  return {time, error ? 0 : size, true};
}

bool BlockSetWatcher::Changed() {
  const State now = Look();
  if (now == state_) return false;
  state_ = now;
  return true;
}

BlockSetWatcher::Reading BlockSetWatcher::Read() const {
  // Has to exist before LoadFile runs, because the error text is taken from the messages it
  // collects.
  const engine::LogCapture capture(true);
  Reading reading{BlockSet::LoadFile(path_), {}};
  // An editor may empty the file before writing it out; taking that for a set without blocks would empty the world.
  if (reading.set && reading.set->GetData().find_first_not_of(" \t\r\n") == std::string::npos) {
    reading.set = nullptr;
    engine::Log::Error("Block set " + path_ + ": the file is empty; the running set stays");
  }
  if (reading.set) return reading;
  for (const engine::LogCapture::Entry& entry : capture.Entries())
    if (entry.level == engine::LogLevel::Error) {
      reading.error = entry.message;
      break;
    }
  // Makes sure that a failed reading has an error text even when no error was captured.
  if (reading.error.empty()) reading.error = "Block set " + path_ + ": cannot be read";
  return reading;
}

}  // namespace blocks
