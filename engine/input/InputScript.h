#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace engine {

// A scripted input timeline (`--input FILE`), one event a line: `FRAME VERB ARGS`.
//   FRAME                 frame index from 0 (the n-th frame the input module begins)
//   key NAME down|up|tap  NAME as SDL names keys, case ignored; "Left Ctrl" in quotes
//   mouse move X Y        pointer in pixels, origin bottom left
//   mouse N down|up|tap   N = 0, 1 or 2
//   axis NAME VALUE       holds the named axis at VALUE until set again; 0 releases it
//   touch ID PHASE X Y    PHASE = begin, move, stationary, end or cancel
// `tap` is down at FRAME and up at FRAME + 1. `#` starts a comment. Lines need not be in frame
// order: entries are sorted stably by frame, so lines of one frame keep their file order, except
// that the up half of a tap comes first in its frame. Pixels lie within ±kMaxPixels and axis
// values within ±kMaxAxis, far beyond any screen or hand, so that a slip of the keyboard cannot
// throw the world into infinities.
class InputScript {
 public:
  struct KeyAction {
    Key key;
    bool down;
  };
  struct MouseMoveAction {
    glm::vec2 position;
  };
  struct MouseButtonAction {
    int button;
    bool down;
  };
  struct AxisAction {
    std::string name;
    float value;
  };
  struct TouchAction {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
  };
  using Action = std::variant<KeyAction, MouseMoveAction, MouseButtonAction, AxisAction, TouchAction>;
  struct Entry {
    long long frame;
    Action action;
  };

  static constexpr long long kMaxFrame = 1'000'000'000'000LL;
  static constexpr int kMaxPixels = 100'000;
  static constexpr int kMaxAxis = 1'000;
  static constexpr size_t kMaxBytes = 16 << 20;  // hours of dense input, read before parsing

  // Stops at the first bad line; `error` then reads "FILE:LINE: what is wrong". A leading UTF-8
  // byte-order mark is skipped.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName, std::string& error);
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  // Sorted by frame.
  const std::vector<Entry>& Entries() const { return entries_; }
  std::span<const Entry> At(long long frame) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
