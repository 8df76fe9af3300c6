/*
 * Counts, captures and prints messages through state shared by the whole file: the counts, the
 * innermost live capture and one context string. Captures form a stack linked by previous_ and
 * contexts are lengths of that one string, so both must end in the reverse order of their start,
 * as scoped locals do.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::array<int, 3> counts{};
LogCapture* capture = nullptr;
std::string context;
const char* const kLevelNames[] = {"info", "warning", "error"};
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  ++counts[static_cast<int>(level)];
  for (LogCapture* c = capture; c; c = c->previous_) {
    c->entries_.push_back({level, Cat(context, message)});
    // Without passOn the walk ends here: outer captures and stderr miss the message, though it is
    // already counted.
    if (!c->passOn_) return;
  }
  std::fprintf(stderr, "[%s] %s%.*s\n", kLevelNames[static_cast<int>(level)], context.c_str(),
               static_cast<int>(message.size()), message.data());
}

int Log::Count(LogLevel level) { return counts[static_cast<int>(level)]; }

void Log::ResetCounts() { counts = {}; }

LogContext::LogContext(std::string_view text) : outer_(context.size()) { context += text; }

LogContext::~LogContext() { context.resize(outer_); }

LogCapture::LogCapture(bool passOn) : previous_(capture), passOn_(passOn) { capture = this; }

LogCapture::~LogCapture() { capture = previous_; }

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.level == level;
  return n;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const Entry& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
