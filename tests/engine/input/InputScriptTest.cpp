/*
 * Checks recorded input from text to effect: parsing lines into entries, loading them from disk,
 * and replaying them through an input module. The parser sorts the entries by frame, and the
 * module applies those of frame n in its n-th BeginFrame(), counted from 0, so a script has to be
 * set before the first frame. A tap is written as one line but becomes two entries, a press and a
 * release one frame later. Failures come back as text that starts with the source name, followed
 * by the line number when a line is at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using S = InputScript;

// Reports the parser's message on failure but does not stop the test, so callers assert on the
// result before they use it.
std::optional<InputScript> ParseOk(std::string_view text) {
  std::string error;
  std::optional<InputScript> script = InputScript::Parse(text, "test.input", error);
  EXPECT_TRUE(script) << error;
  return script;
}

// The table gives, for each line, the frames of the entries it must produce and a check that runs
// on every one of them.
TEST(InputScriptParse, GoodLines) {
  struct Case {
    const char* line;
    std::vector<long long> frames;
    // Stays null for lines that yield no entries, where it is not called.
    std::function<bool(const S::Action&)> check;
  };
  // The inner lambda copies k and down, because it is stored in the table after this call has
  // returned. get_if gives null for another kind of action, which makes the check fail instead of
  // throwing.
  const auto key = [](Key k, bool down) {
    return [=](const S::Action& a) {
      const auto* e = std::get_if<S::KeyAction>(&a);
      return e && e->key == k && e->down == down;
    };
  };
  // For a tap only the kind of action is checked, since the same check sees both the press and the
  // release. The literals with a byte-order mark are split in two because a hex escape takes in
  // every hex digit that follows: the 4 would otherwise become part of \xBF.
  const Case cases[] = {
      {"0 key W down", {0}, key(Key::W, true)},
      {"  90\tkey W up   # release", {90}, key(Key::W, false)},
      {"5 key \"Left Ctrl\" down", {5}, key(Key::LeftCtrl, true)},
      {"5 key space down\r", {5}, key(Key::Space, true)},
      {"100 key E tap", {100, 101}, [](const S::Action& a) { return std::holds_alternative<S::KeyAction>(a); }},
      {"110 mouse move 640 360",
       {110},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::MouseMoveAction>(&a);
         return e && e->position == glm::vec2(640, 360);
       }},
      {"7 mouse move -1.5 2e2",
       {7},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::MouseMoveAction>(&a);
         // Signs, fractions and exponents are all accepted: 2e2 is 200.
         return e && e->position == glm::vec2(-1.5f, 200);
       }},
      {"111 mouse 2 up",
       {111},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::MouseButtonAction>(&a);
         return e && e->button == 2 && !e->down;
       }},
      {"111 mouse 0 tap",
       {111, 112},
       [](const S::Action& a) { return std::holds_alternative<S::MouseButtonAction>(a); }},
      {"120 axis \"Mouse X\" 2.5",
       {120},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::AxisAction>(&a);
         return e && e->name == "Mouse X" && e->value == 2.5f;
       }},
      {"1 axis Horizontal -1",
       {1},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::AxisAction>(&a);
         // Negative values must survive as they are; -1 is the full opposite side of the axis.
         return e && e->name == "Horizontal" && e->value == -1.0f;
       }},
      {"200 touch 1 begin 500 200",
       {200},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::TouchAction>(&a);
         return e && e->fingerId == 1 && e->phase == TouchPhase::Began && e->position == glm::vec2(500, 200);
       }},
      {"3 touch 0 stationary 1 2",
       {3},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::TouchAction>(&a);
         return e && e->phase == TouchPhase::Stationary;
       }},
      {"3 touch 9 cancel 1 2",
       {3},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::TouchAction>(&a);
         return e && e->phase == TouchPhase::Canceled;
       }},
      {"\xEF\xBB\xBF"
       "4 key W down",
       {4},
       key(Key::W, true)},  // a byte-order mark before the first line
      {"8 touch 2 move 100000 -100000",
       {8},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::TouchAction>(&a);
         // The limits themselves are allowed; the table of bad lines has -100001, just past them.
         return e && e->position == glm::vec2(100000, -100000);
       }},
      {"9 axis \"Mouse Y\" -1000",
       {9},
       [](const S::Action& a) {
         const auto* e = std::get_if<S::AxisAction>(&a);
         // Axis values have a narrower range than positions, and its end is allowed as well, while
         // -1000.5 is refused below.
         return e && e->value == -1000.0f;
       }},
      {"# only a comment", {}, nullptr},
      {"   ", {}, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<InputScript> script = ParseOk(c.line);
    ASSERT_TRUE(script) << c.line;
    // Guards the indexing below, and for comments and blank lines it is the whole test: no
    // entries.
    ASSERT_EQ(script->Entries().size(), c.frames.size()) << c.line;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(script->Entries()[i].frame, c.frames[i]) << c.line;
      EXPECT_TRUE(c.check(script->Entries()[i].action)) << c.line;
    }
  }
}

TEST(InputScriptParse, BadLinesNameFileLineAndProblem) {
  struct Case {
    const char* line;
    // Only a part of the message, so that the rest of its wording can change.
    const char* problem;
  };
  // Numbers fail in three ways: not a number at all (y), not finite (nan, inf), or finite but out
  // of range (3e38). The twenty-digit frame number does not fit a long long and must be refused,
  // not wrapped round.
  const Case cases[] = {
      {"0 jump", "unknown verb \"jump\""},
      {"0", "expected: FRAME VERB ARGS"},
      {"0 dance W", "unknown verb \"dance\""},
      {"x key W down", "bad frame number \"x\""},
      {"-1 key W down", "bad frame number"},
      {"99999999999999999999 key W down", "bad frame number"},
      {"0 key Wub down", "unknown key name \"Wub\""},
      {"0 key W press", "expected down, up or tap"},
      {"0 key W", "expected: FRAME key NAME down|up|tap"},
      {"0 key \"Left Ctrl down", "unterminated quote"},
      {"0 mouse move 1", "expected: FRAME mouse move X Y"},
      {"0 mouse move 1 y", "bad number \"y\""},
      {"0 mouse move nan 1", "bad number \"nan\""},
      {"0 mouse 3 down", "expected mouse button 0, 1 or 2"},
      {"0 mouse 0 held", "expected down, up or tap"},
      {"0 axis \"Mouse X\"", "expected: FRAME axis"},
      {"0 axis \"Mouse X\" fast", "bad number \"fast\""},
      {"0 axis \"\" 1", "empty axis name"},
      {"0 touch 1 begin 5", "expected: FRAME touch ID"},
      {"0 touch one begin 5 5", "bad finger id"},
      {"0 touch 1 lift 5 5", "expected begin, move, stationary, end or cancel"},
      {"0 touch 1 end 5 inf", "bad number"},
      {"0 key W down extra extra extra", "too many fields"},
      {"0 mouse move 3e38 1", "number \"3e38\" out of range -100000 to 100000"},
      {"0 mouse move 1 -100001", "number \"-100001\" out of range"},
      {"0 touch 1 begin 5 3e38", "number \"3e38\" out of range"},
      {"0 axis \"Mouse X\" 3e38", "number \"3e38\" out of range -1000 to 1000"},
      {"0 axis Horizontal -1000.5", "out of range"},
      {"\xEF\xBB\xBF"
       "0 key W down",
       "bad frame number"},  // a byte-order mark only begins a file
  };
  for (const Case& c : cases) {
    // The bad line is always the third, behind a good line and a comment, so the expected number
    // also proves that comments are counted. It also keeps the byte-order mark case away from the
    // start of the text, where the mark would be accepted.
    const std::string text = std::string("0 key A down\n# fine so far\n") + c.line + "\n9 key A up\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "play.input", error)) << c.line;
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(error.rfind("play.input:3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(InputScriptParse, SortsByFrameKeepingFileOrderAndTapReleasesFirst) {
  // D is tapped in frame 4, so its release falls in frame 5, together with A and C. The release
  // must come first there, although the tap is written after both of them; A and C keep the order
  // of the file.
  const auto script = ParseOk(
      "5 key A down\n"
      "2 key B down\n"
      "5 key C down\n"
      "4 key D tap\n"
      "2 key E down\n");
  ASSERT_TRUE(script);
  std::vector<std::pair<long long, Key>> order;
  for (const S::Entry& e : script->Entries()) order.emplace_back(e.frame, std::get<S::KeyAction>(e.action).key);
  const std::vector<std::pair<long long, Key>> expected = {{2, Key::B}, {2, Key::E}, {4, Key::D},
                                                           {5, Key::D}, {5, Key::A}, {5, Key::C}};
  EXPECT_EQ(order, expected);
  // At() returns just the entries of one frame: D's release, A and C for frame 5, and nothing for
  // a gap (3) or past the end (99).
  EXPECT_EQ(script->At(5).size(), 3u);
  EXPECT_EQ(script->At(3).size(), 0u);
  EXPECT_EQ(script->At(99).size(), 0u);
}

TEST(InputScriptParse, JunkFailsCleanlyAndLongScriptsParse) {
  // The fixed seed makes the same junk on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // 4 << 20 is 4 MiB, overwritten below with arbitrary bytes, zeros and line breaks among them.
  std::string junk(4 << 20, '\0');
  for (char& c : junk) c = static_cast<char>(random());
  std::string error;
  EXPECT_FALSE(InputScript::Parse(junk, "junk", error));
  EXPECT_EQ(error.rfind("junk:", 0), 0u);
  EXPECT_LT(error.size(), 200u);  // a bad field is quoted clipped

  // One field of 1 MiB: the error must name it without copying it whole.
  EXPECT_FALSE(InputScript::Parse("0 key " + std::string(1 << 20, 'x') + " down", "long", error));
  EXPECT_LT(error.size(), 200u);

  std::string many;
  // Counts down from 199999 to 0, so the lines arrive in reverse and the parser has to sort all of
  // them.
  for (int i = 200000; i-- > 0;) many += std::to_string(i) + " key W tap\n";
  const auto script = ParseOk(many);
  ASSERT_TRUE(script);
  // Each of the 200000 taps makes two entries. The last tap, in frame 199999, is released in frame
  // 200000, which therefore holds a single entry.
  EXPECT_EQ(script->Entries().size(), 400000u);
  EXPECT_EQ(script->At(200000).size(), 1u);
}

TEST(InputScriptLoad, RefusesWhatIsNotAScriptOfAllowedSizeBeforeReadingIt) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "archipelago-script-load";
  std::filesystem::create_directories(folder);
  const std::filesystem::path huge = folder / "huge.input";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is resized.
  std::ofstream(huge) << "0 key W down\n";
  // One byte over the limit, the smallest size that must be refused. The file starts with a good
  // line, so only its size can be the reason.
  std::filesystem::resize_file(huge, InputScript::kMaxBytes + 1);  // sparse: costs no disk
  struct Case {
    std::string path;
    const char* problem;
  };
  // /dev/zero never ends, so a loader that read up to the end of the file would not return; the
  // limit has to hold without relying on an end.
  const Case cases[] = {
      {"/nonexistent/dir/play.input", "cannot open"},
      {folder.string(), "cannot open: a folder"},
      {huge.string(), "larger than the limit"},
      {"/dev/zero", "larger than the limit"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
    // There is no line number here, since the failure concerns the file and not a line in it.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  std::filesystem::remove_all(folder);
}

TEST(InputScriptLoad, ReadsAFileSavedWithAByteOrderMark) {
  std::string error;
  // The path is relative, so the test depends on being run from the folder that contains tests/.
  const auto script = InputScript::Load("tests/engine/input/scripts/ByteOrderMark.input", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Entries().size(), 2u);
  EXPECT_EQ(std::get<S::KeyAction>(script->Entries()[0].action).key, Key::W);
}

// What the frame shows, for comparing replays.
struct Seen {
  // The down and up flags are true only in the frame of the change, while wHeld and mouseX can
  // stay the same over many frames.
  bool wDown, wHeld, wUp, eDown, eUp, mouseDown, mouseUp;
  float mouseX;
  int touches;
  // Phase and delta belong to the first touch and mean nothing while touches is 0.
  TouchPhase phase;
  glm::vec2 touchDelta;
};

// Reads all values at one point between two frames. Without a touch it fills in Began and a zero
// delta, the same fillers the expected rows use.
Seen Look() {
  const Touch* t = Input::Touches().empty() ? nullptr : &Input::Touches()[0];
  return {Input::GetKeyDown(Key::W),
          Input::GetKey(Key::W),
          Input::GetKeyUp(Key::W),
          Input::GetKeyDown(Key::E),
          Input::GetKeyUp(Key::E),
          Input::GetMouseButtonDown(0),
          Input::GetMouseButtonUp(0),
          Input::GetAxis("Mouse X"),
          Input::TouchCount(),
          t ? t->phase : TouchPhase::Began,
          t ? t->deltaPosition : glm::vec2(0)};
}

TEST(InputScriptReplay, FramesApplyTheirLines) {
  InputModule input(EngineOptions{.screenSize = {800, 600}});
  std::string error;
  auto script = InputScript::Parse(
      "0 key W down\n"
      "1 key E tap\n"
      "1 axis \"Mouse X\" 2.5\n"
      "2 mouse 0 tap\n"
      "2 touch 4 begin 100 100\n"
      "3 key W up\n"
      "4 touch 4 move 110 95\n"
      "4 axis \"Mouse X\" 0\n"
      "5 touch 4 end 110 95\n",
      "replay.input", error);
  ASSERT_TRUE(script) << error;
  // Set before the first BeginFrame(), so that the loop index below equals the script's frame
  // number.
  input.SetScript(std::move(*script));
  using P = TouchPhase;
  // One row per frame. The tap of E in frame 1 shows as down in row 1 and up in row 2; the mouse
  // tap follows a frame later. The axis keeps 2.5 from row 1 until the script sets 0 in row 4. The
  // touch begins in row 2, rests in row 3 without a line of its own, moves by (110, 95) - (100,
  // 100) = (10, -5), ends, and is gone in row 6.
  const Seen expected[] = {
      {true, true, false, false, false, false, false, 0.0f, 0, P::Began, {0, 0}},
      {false, true, false, true, false, false, false, 2.5f, 0, P::Began, {0, 0}},
      {false, true, false, false, true, true, false, 2.5f, 1, P::Began, {0, 0}},
      {false, false, true, false, false, false, true, 2.5f, 1, P::Stationary, {0, 0}},
      {false, false, false, false, false, false, false, 0.0f, 1, P::Moved, {10, -5}},
      {false, false, false, false, false, false, false, 0.0f, 1, P::Ended, {0, 0}},
      {false, false, false, false, false, false, false, 0.0f, 0, P::Began, {0, 0}},
  };
  for (size_t frame = 0; frame < std::size(expected); ++frame) {
    input.BeginFrame();
    const Seen got = Look();
    const Seen& want = expected[frame];
    EXPECT_EQ(got.wDown, want.wDown) << "frame " << frame;
    EXPECT_EQ(got.wHeld, want.wHeld) << "frame " << frame;
    EXPECT_EQ(got.wUp, want.wUp) << "frame " << frame;
    EXPECT_EQ(got.eDown, want.eDown) << "frame " << frame;
    EXPECT_EQ(got.eUp, want.eUp) << "frame " << frame;
    EXPECT_EQ(got.mouseDown, want.mouseDown) << "frame " << frame;
    EXPECT_EQ(got.mouseUp, want.mouseUp) << "frame " << frame;
    EXPECT_EQ(got.mouseX, want.mouseX) << "frame " << frame;
    ASSERT_EQ(got.touches, want.touches) << "frame " << frame;
    // Frames without a touch have only fillers here, so there is nothing to compare.
    if (got.touches) {
      EXPECT_EQ(got.phase, want.phase) << "frame " << frame;
      EXPECT_EQ(got.touchDelta, want.touchDelta) << "frame " << frame;
    }
  }
}

// Here the engine drives the module, which shows that script frames and engine frames are counted
// alike.
class InputScriptInEngine : public testing_support::EngineFixture {};

// Frame n of the script is the engine's n-th frame, counted from 0, when the module is added first.
TEST_F(InputScriptInEngine, LinesLandOnTheirEngineFrames) {
  WriteAsset("play.input", "0 key W down\n2 key W up\n");
  // Added and loaded before the first Step(); a step taken earlier would put the script behind the
  // engine's count.
  auto* input = Engine().AddModule(std::make_unique<InputModule>(Engine().Options()));
  ASSERT_TRUE(input->LoadScript(Assets::Path("play.input")));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  // Frame 1 has no line, so the key simply stays held until the release in frame 2.
  Step();
  EXPECT_TRUE(Input::GetKey(Key::W));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

TEST_F(InputScriptInEngine, ABadScriptIsLoggedWithItsLine) {
  WriteAsset("bad.input", "0 key W down\n1 key Wat up\n");
  // Not added to the engine, because loading alone is tested and no frame runs.
  InputModule input(Engine().Options());
  LogCapture log;
  EXPECT_FALSE(input.LoadScript(Assets::Path("bad.input")));
  // The logged message has the parser's form, with lines counted from 1. The good first line does
  // not save the script: one bad line makes the whole load fail.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.input:2: unknown key name \"Wat\""));
}

}  // namespace
}  // namespace engine
