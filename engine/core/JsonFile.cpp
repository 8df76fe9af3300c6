/*
 * Parses JSON and turns parser exceptions into error texts that say where the input went wrong.
 * Read loads the text and passes it to Parse, whose parser callback feeds each event to
 * PathTracker. The tracker's stack mirrors the open arrays and objects, so after an exception it
 * still holds the failing position. On failure, out keeps its old value.
 */
#include "engine/core/JsonFile.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/File.h"
#include "engine/core/Text.h"

namespace engine {
namespace {
using nlohmann::json;

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < offset && i < text.size(); ++i) {  // offset counts from 1
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return Cat("line ", line, ", column ", column);
}

struct TooDeep {};

// Follows the parse so that an error can name the JSON path it happened at.
class PathTracker {
 public:
  bool Event(int depth, json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // The outermost container arrives with depth 0, so exactly kMaxDepth nested levels are
        // accepted.
        if (depth >= JsonFile::kMaxDepth) throw TooDeep{};
        frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
        break;
      case json::parse_event_t::key:
        frames_.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        frames_.pop_back();
        // The closed container is itself an element of the enclosing array, so the parent's index
        // advances after the pop.
        NextElement();
        break;
      case json::parse_event_t::value:
        NextElement();
        break;
    }
    return true;
  }

  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) path += f.array ? Cat("/", f.index) : "/" + f.key;
    return path.empty() ? "/" : path;
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
  };
  // The index names the element being parsed: in [5, [1, an error at the next value gives /1/1. A
  // top-level scalar has no frame to advance.
  void NextElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};
}  // namespace

bool JsonFile::Read(const std::string& path, json& out, std::string& error, size_t maxBytes) {
  const std::optional<std::string> text = File::Read(path, maxBytes, error);
  return text && Parse(*text, path, out, error);
}

bool JsonFile::Parse(std::string_view text, const std::string& name, json& out, std::string& error) {
  // Lives outside the try block so that the handlers can still ask it for the path.
  PathTracker tracker;
  const auto fail = [&](std::string_view what) { return error = Cat(name, ": ", tracker.Path(), ": ", what), false; };
  try {
    out = json::parse(
        text, [&](int depth, json::parse_event_t event, json& parsed) { return tracker.Event(depth, event, parsed); });
  } catch (const TooDeep&) {
    return fail(Cat("arrays and objects nested deeper than ", kMaxDepth, " levels"));
  } catch (const json::parse_error& e) {
    return fail(Cat("malformed JSON at ", LineAndColumn(text, e.byte), ": ", e.what()));
  } catch (const json::exception& e) {
    return fail(Cat("unreadable JSON: ", e.what()));
  }
  error.clear();
  return true;
}

}  // namespace engine
