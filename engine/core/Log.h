#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The developer log. Messages go to stderr (or to a capture) and are counted per level.
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);
  static int Count(LogLevel level);
  static void ResetCounts();
};

// Puts `context` (say, the file and line being read) before every message written while it lives, so that a
// loader's own messages tell what asked for the load. Contexts nest, the outermost first.
class LogContext {
 public:
  explicit LogContext(std::string_view context);
  ~LogContext();
  LogContext(const LogContext&) = delete;
  LogContext& operator=(const LogContext&) = delete;

 private:
  size_t outer_;  // the length of the context around this one
};

// Collects every message written while it lives, instead of printing it, or also passing it on to an outer capture
// or the console when `passOn`.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };
  explicit LogCapture(bool passOn = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  int Count(LogLevel level) const;
  // True when some message of that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;

 private:
  friend class Log;
  std::vector<Entry> entries_;
  LogCapture* previous_;
  bool passOn_;
};

}  // namespace engine
