/*
 * Parses a text script of timed input into entries sorted by frame, which the input module replays
 * frame by frame. Parse cuts the text into lines; Split breaks each into fields, and the parser
 * for its verb returns either entries or an error message. The first bad line rejects the whole
 * script, and the error names the file and line. At depends on the sort order that Parse sets up.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/File.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

constexpr size_t kMaxFields = 6;
constexpr size_t kMaxQuoted = 40;  // longest excerpt of a bad field quoted in an error
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line split into fields; `error` is set when the line cannot be split.
struct Fields {
  std::array<std::string_view, kMaxFields> items;
  size_t count = 0;
  std::string error;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields are views into the line, so its text must outlive them. A quote starts a new field
// even without a space before it, and inside quotes spaces and # are plain text. An empty pair of
// quotes still counts as a field. The # test precedes the field limit, so a comment may follow six
// fields.
Fields Split(std::string_view line) {
  Fields fields;
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (fields.count == kMaxFields) {
      fields.error = "too many fields";
      return fields;
    }
    size_t end;
    std::string_view field;
    if (line[i] == '"') {
      end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        fields.error = "unterminated quote";
        return fields;
      }
      field = line.substr(i + 1, end - i - 1);
      ++end;
    } else {
      end = i;
      while (end < line.size() && !IsSpace(line[end]) && line[end] != '#' && line[end] != '"') ++end;
      field = line.substr(i, end - i);
    }
    fields.items[fields.count++] = field;
    i = end;
  }
  return fields;
}

// The field as it may appear in a message: clipped, with unprintable bytes replaced.
std::string Quote(std::string_view field) {
  std::string out = "\"";
  // Bytes above 0x7e become ? whether char is signed or not: they fail one comparison or the
  // other.
  for (size_t i = 0; i < field.size() && i < kMaxQuoted; ++i)
    out += (field[i] >= 0x20 && field[i] < 0x7f) ? field[i] : '?';
  if (field.size() > kMaxQuoted) out += "...";
  return out + "\"";
}

// The whole field must be consumed, so "12px" fails, as do an empty field, a leading + and a value
// too large for T. from_chars accepts "inf" and "nan" for floats, hence the separate finite check.
template <class T>
std::optional<T> Number(std::string_view field) {
  T value{};
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A finite number within ±limit; `problem` says what is wrong otherwise.
std::optional<float> Bounded(std::string_view field, int limit, std::string& problem) {
  const auto value = Number<float>(field);
  if (!value)
    problem = Cat("bad number ", Quote(field));
  else if (std::abs(*value) > static_cast<float>(limit))
    problem = Cat("number ", Quote(field), " out of range -", limit, " to ", limit);
  else
    return value;
  return std::nullopt;
}

std::optional<glm::vec2> Point(std::string_view x, std::string_view y, std::string& problem) {
  const auto px = Bounded(x, InputScript::kMaxPixels, problem);
  // y is read only when x was good, so problem describes the first bad coordinate.
  const auto py = px ? Bounded(y, InputScript::kMaxPixels, problem) : std::nullopt;
  if (!py) return std::nullopt;
  return glm::vec2(*px, *py);
}

std::optional<TouchPhase> PhaseFromName(std::string_view name) {
  if (name == "begin") return TouchPhase::Began;
  if (name == "move") return TouchPhase::Moved;
  if (name == "stationary") return TouchPhase::Stationary;
  if (name == "end") return TouchPhase::Ended;
  if (name == "cancel") return TouchPhase::Canceled;
  return std::nullopt;
}

enum class Press { Down, Up, Tap };

std::optional<Press> PressFromName(std::string_view name) {
  if (name == "down") return Press::Down;
  if (name == "up") return Press::Up;
  if (name == "tap") return Press::Tap;
  return std::nullopt;
}

// One parsed line: its entries (two for a tap), or what is wrong with it.
struct Line {
  std::vector<InputScript::Entry> entries;
  std::string error;
};

// An empty error means success to the callers, so the message must not be empty.
Line Fail(std::string message) { return {{}, std::move(message)}; }

// A tap becomes two entries: on frame 5 it presses at 5 and releases at 6. Parse takes the second
// entry of a line to be a tap's release, so other actions must return just one.
template <class MakeAction>
Line Pressed(long long frame, Press press, MakeAction make) {
  if (press == Press::Tap) return {{{frame, make(true)}, {frame + 1, make(false)}}, {}};
  return {{{frame, make(press == Press::Down)}}, {}};
}

Line ParseKey(long long frame, const Fields& f) {
  if (f.count != 4) return Fail("expected: FRAME key NAME down|up|tap");
  const std::optional<Key> key = KeyFromName(f.items[2]);
  if (!key) return Fail(Cat("unknown key name ", Quote(f.items[2])));
  const std::optional<Press> press = PressFromName(f.items[3]);
  if (!press) return Fail(Cat("expected down, up or tap, not ", Quote(f.items[3])));
  return Pressed(frame, *press, [&](bool down) { return InputScript::KeyAction{*key, down}; });
}

Line ParseMouse(long long frame, const Fields& f) {
  // Move is tested first because it needs five fields, while the button form needs four and a
  // number in this place.
  if (f.count >= 3 && f.items[2] == "move") {
    if (f.count != 5) return Fail("expected: FRAME mouse move X Y");
    std::string problem;
    const auto position = Point(f.items[3], f.items[4], problem);
    if (!position) return Fail(problem);
    return {{{frame, InputScript::MouseMoveAction{*position}}}, {}};
  }
  if (f.count != 4) return Fail("expected: FRAME mouse move X Y, or FRAME mouse 0|1|2 down|up|tap");
  const auto button = Number<int>(f.items[2]);
  if (!button || *button < 0 || *button > 2)
    return Fail(Cat("expected mouse button 0, 1 or 2 or move, not ", Quote(f.items[2])));
  const std::optional<Press> press = PressFromName(f.items[3]);
  if (!press) return Fail(Cat("expected down, up or tap, not ", Quote(f.items[3])));
  return Pressed(frame, *press, [&](bool down) { return InputScript::MouseButtonAction{*button, down}; });
}

Line ParseAxis(long long frame, const Fields& f) {
  if (f.count != 4) return Fail("expected: FRAME axis \"NAME\" VALUE");
  if (f.items[2].empty()) return Fail("empty axis name");
  std::string problem;
  const auto value = Bounded(f.items[3], InputScript::kMaxAxis, problem);
  if (!value) return Fail(problem);
  // The name is copied into a string because the fields only view the script text, which the
  // entries outlive.
  return {{{frame, InputScript::AxisAction{std::string(f.items[2]), *value}}}, {}};
}

Line ParseTouch(long long frame, const Fields& f) {
  if (f.count != 6) return Fail("expected: FRAME touch ID begin|move|stationary|end|cancel X Y");
  const auto id = Number<int>(f.items[2]);
  if (!id || *id < 0) return Fail(Cat("bad finger id ", Quote(f.items[2])));
  const std::optional<TouchPhase> phase = PhaseFromName(f.items[3]);
  if (!phase) return Fail(Cat("expected begin, move, stationary, end or cancel, not ", Quote(f.items[3])));
  std::string problem;
  const auto position = Point(f.items[4], f.items[5], problem);
  if (!position) return Fail(problem);
  return {{{frame, InputScript::TouchAction{*id, *phase, *position}}}, {}};
}

Line ParseLine(std::string_view text) {
  const Fields f = Split(text);
  if (!f.error.empty()) return Fail(f.error);
  // Blank and comment lines give no entries and no error, so they still count towards line
  // numbers.
  if (f.count == 0) return {};
  if (f.count == 1) return Fail("expected: FRAME VERB ARGS");
  const auto frame = Number<long long>(f.items[0]);
  if (!frame || *frame < 0 || *frame > InputScript::kMaxFrame) return Fail(Cat("bad frame number ", Quote(f.items[0])));
  const std::string_view verb = f.items[1];
  if (verb == "key") return ParseKey(*frame, f);
  if (verb == "mouse") return ParseMouse(*frame, f);
  if (verb == "axis") return ParseAxis(*frame, f);
  if (verb == "touch") return ParseTouch(*frame, f);
  return Fail(Cat("unknown verb ", Quote(verb), " (expected key, mouse, axis or touch)"));
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName, std::string& error) {
  // The up half of a tap sorts before the lines of its frame.
  struct Keyed {
    Entry entry;
    bool tapRelease;
  };
  std::vector<Keyed> keyed;
  size_t lineNumber = 0;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // The <= lets the text after a final newline be parsed as one more, blank line. When no newline
  // is left, end is the text size and start moves one past it, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    Line line = ParseLine(text.substr(start, end - start));
    if (!line.error.empty()) {
      error = Cat(fileName, ":", lineNumber, ": ", line.error);
      return std::nullopt;
    }
    for (size_t i = 0; i < line.entries.size(); ++i) keyed.push_back({std::move(line.entries[i]), i == 1});
    start = end + 1;
  }
  // Lines may come in any frame order; those of the same frame keep their file order because the
  // sort is stable. Tap releases go first, so a key tapped on frame 5 and pressed by another line
  // on frame 6 goes up and then down again, instead of ending up released.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.entry.frame != b.entry.frame) return a.entry.frame < b.entry.frame;
    return a.tapRelease && !b.tapRelease;
  });
  InputScript script;
  script.entries_.reserve(keyed.size());
  for (Keyed& k : keyed) script.entries_.push_back(std::move(k.entry));
  error.clear();
  return script;
}

// The path doubles as the file name in parse errors, giving "path:line: message".
std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = File::Read(path, kMaxBytes, error);
  if (!text) return std::nullopt;
  return Parse(*text, path, error);
}

// Two binary searches find the run of entries for this frame, which works only because entries_ is
// sorted. The second starts at first, where matching frames come before later ones. A frame
// without entries gives an empty span; the span views entries_ and is valid only while the script
// lives unchanged.
std::span<const InputScript::Entry> InputScript::At(long long frame) const {
  const auto first =
      std::partition_point(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.frame < frame; });
  const auto last = std::partition_point(first, entries_.end(), [&](const Entry& e) { return e.frame == frame; });
  return {first, last};
}

}  // namespace engine
