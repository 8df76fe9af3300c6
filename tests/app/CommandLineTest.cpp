/*
 * Tests the command line at two levels. The first tests call ParseCommandLine and SceneName
 * directly and compare the parsed values or error texts. The rest start the game through RunGame
 * and judge it from outside, by its exit status, its printed text, the JSON written by --stats and
 * the picture written by --screenshot. Status 0 is a good run, 2 means that arguments or an input
 * script were refused, and 1 that the run itself failed, as with a missing scene or an output that
 * cannot be written.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "app/GameProcess.h"

namespace {
using app::ParseCommandLine;

// One long argument list sets the flags together, which also shows that they do not disturb each
// other; parses of an empty list then pin the defaults. The switches --no-reload and --no-ads turn
// off something that is on by default, so both states are checked.
TEST(CommandLineTest, ReadsEveryFlag) {
  const auto r =
      ParseCommandLine({"--scene", "Game",    "--headless", "--frames", "120",         "--seed",  "42",     "--input",
                        "in.txt",  "--stats", "s.json",     "--probe",  "1,-2,3",      "--probe", "0,64,0", "--phone",
                        "--size",  "800x600", "--fps",      "30",       "--no-reload", "--no-ads", "--sync",
                        "--view",  "12",      "--player", "-1073741824,80,1073741823"});
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(r.commandLine) << r.error;
  const app::CommandLine& c = *r.commandLine;
  EXPECT_EQ(c.scene, "Game");
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.inputFile, "in.txt");
  EXPECT_EQ(c.statsFile, "s.json");
  // A repeated --probe adds to the list instead of replacing the earlier value. A value may start
  // with a minus sign, as in 1,-2,3 or the --player cell, without being taken for a flag.
  ASSERT_EQ(c.probes.size(), 2u);
  EXPECT_EQ(c.probes[0], glm::ivec3(1, -2, 3));
  EXPECT_TRUE(c.phone);
  EXPECT_EQ(c.size, glm::ivec2(800, 600));
  EXPECT_EQ(c.fps, 30);
  EXPECT_FALSE(c.reload);
  EXPECT_EQ(c.player, glm::ivec3(-1073741824, 80, 1073741823)) << "the world's last cells";
  EXPECT_TRUE(ParseCommandLine({}).commandLine->reload);
  EXPECT_FALSE(c.ads);
  EXPECT_TRUE(ParseCommandLine({}).commandLine->ads);
  // Zero is a legal frame rate, while the next test refuses -1 and 1001.
  EXPECT_EQ(ParseCommandLine({"--fps", "0"}).commandLine->fps, 0);
  EXPECT_TRUE(c.sync);
  EXPECT_FALSE(ParseCommandLine({}).commandLine->sync);
  EXPECT_EQ(c.view, 12);
  EXPECT_EQ(ParseCommandLine({}).commandLine->view, 3);
  // --soak is absent from the long list because it cannot be combined with --input, so it gets a
  // parse of its own.
  EXPECT_FALSE(c.soakSeconds);
  const auto soak = ParseCommandLine({"--soak", "300"});
  ASSERT_TRUE(soak.commandLine) << soak.error;
  EXPECT_EQ(soak.commandLine->soakSeconds, 300);
}

// Each row is parsed on its own and must give no command line and a non-empty error. Several rows
// sit one step past a limit: --view 13 fails where 12 passes above, and --player 1073741824 and
// -1073741825 lie one beyond the accepted 1073741823 and -1073741824. Two rows join flags that
// exclude each other: --headless with --screenshot, and --soak with --input. Scene names with a
// slash or a leading dot are refused too.
TEST(CommandLineTest, RejectsUnknownFlagsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {{"--fly"},
                                                     {"--frames"},
                                                     {"--frames", "0"},
                                                     {"--frames", "ten"},
                                                     {"--seed", "-1"},
                                                     {"--probe", "1,2"},
                                                     {"--probe", "1,2,3,4"},
                                                     {"--probe", "a,b,c"},
                                                     {"--player", "1,2"},
                                                     {"--player", "1073741824,80,0"},
                                                     {"--player", "0,80,-1073741825"},
                                                     {"--size", "800"},
                                                     {"--size", "0x600"},
                                                     {"--size", "800x600x2"},
                                                     {"--scene", ""},
                                                     {"--fps", "-1"},
                                                     {"--fps", "fast"},
                                                     {"--fps", "1001"},
                                                     {"--view"},
                                                     {"--view", "0"},
                                                     {"--view", "13"},
                                                     {"--view", "far"},
                                                     {"--headless", "--screenshot", "a.png"},
                                                     {"--scene", "99999999999999999999999"},
                                                     {"--scene", "../../etc/passwd"},
                                                     {"--scene", "worlds/Game"},
                                                     {"--scene", ".Game"},
                                                     {"--soak", "0"},
                                                     {"--soak", "1.5"},
                                                     {"--soak", "99999999999"},
                                                     {"--soak", "60", "--input", "in.txt"}};
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.commandLine) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

// A scene given in digits is looked up in the build list, counting from 0, so "1" gives Game.
// Other text comes back as it is, even when the list does not hold it. The error repeats the index
// as it was typed, so 007 keeps its zeros.
TEST(CommandLineTest, SceneIndicesNameScenesOfTheBuildList) {
  const std::vector<std::string> buildList = {"MainMenu", "Game", "Winter"};
  struct Case {
    std::string scene;
    std::vector<std::string> buildList;
    std::string name;  // empty: an error
    std::string error;
  };
  const Case cases[] = {
      {"1", buildList, "Game", ""},
      {"Winter", buildList, "Winter", ""},
      {"Elsewhere", buildList, "Elsewhere", ""},  // the engine says whether it exists
      {"007", buildList, "", "no scene with index 007 (the build list has 0 to 2)"},
      {"3", buildList, "", "no scene with index 3 (the build list has 0 to 2)"},
      {"2147483647", buildList, "", "no scene with index 2147483647"},
      {"0", {}, "", "no scene with index 0: the build list is empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<std::string> name = app::SceneName(c.scene, c.buildList, error);
    // A missing name becomes an empty string, which is how the table marks an expected error.
    EXPECT_EQ(name.value_or(""), c.name) << c.scene;
    if (c.name.empty()) {
      // A substring search, so a row may give just the start of the message, as the one for
      // 2147483647 does.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.scene << ": " << error;
    }
  }
}

using app_test::RunGame;
using app_test::TempFile;

// A run whose arguments or files are wrong stops with a message and a status that says so.
TEST(GameRunTest, BadScenesInputsAndOutputsEndWithAMessageAndAFailingStatus) {
  // The folder entry is only a path until the next line makes a directory there; it then serves as
  // an input and as a screenshot target that cannot be opened as a file.
  TempFile folder("folder"), script("huge-value.input"), stats("stats.json"), out("out.txt");
  std::filesystem::create_directories(folder.Path());
  // 3e38 still fits a float, whose largest value is about 3.4e38, so the expected "out of range"
  // has to come from a tighter limit than the type's own.
  script.Write("0 axis \"Mouse X\" 3e38\n");
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  // Refused arguments and inputs expect 2, failed outputs 1. On Linux /dev/full opens normally and
  // fails only when data is written, so those rows need the write itself to be checked; /dev/zero
  // never ends, so its row needs a size limit on reading. The screenshot rows leave out
  // --headless, which would be refused before any frame ran. The range 0 to 7 has to follow the
  // game's build list when scenes are added.
  const Case cases[] = {
      {"--headless --scene 99999999999999999999999", 2, "usage: archipelago"},
      {"--headless --scene ../../../../../etc/hostname", 2, "--scene needs a scene name"},
      {"--headless --scene 8", 2, "no scene with index 8 (the build list has 0 to 7)"},
      {"--headless --frames 1 --input " + folder.Path(), 2, folder.Path() + ": cannot open: a folder"},
      {"--headless --frames 1 --input /dev/zero", 2, "/dev/zero: larger than the limit"},
      {"--headless --frames 1 --input " + script.Path(), 2, script.Path() + ":1: number \"3e38\" out of range"},
      {"--headless --frames 1 --stats /dev/full", 1, "/dev/full: cannot write"},
      {"--frames 1 --size 64x64 --screenshot /dev/full", 1, "/dev/full: cannot write"},
      {"--frames 1 --size 64x64 --screenshot /proc/x.png", 1, "/proc/x.png: cannot write"},
      {"--frames 1 --size 64x64 --screenshot " + folder.Path(), 1, folder.Path() + ": cannot write: a folder"},
      {"--frames 1 --size 64x64 --screenshot /nonexistent/x.png", 1, "/nonexistent/x.png: cannot write"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunGame(c.args, out.Path()), c.status) << c.args;
    EXPECT_NE(out.Text().find(c.message), std::string::npos) << c.args << "\n" << out.Text();
  }
}

// The stats still come out when the screenshot cannot.
TEST(GameRunTest, AFailedScreenshotKeepsTheStats) {
  TempFile stats("kept-stats.json");
  // An expectation, so the stats are still examined if the status is wrong.
  EXPECT_EQ(RunGame("--frames 2 --size 64x64 --screenshot /dev/full --stats " + stats.Path()), 1);
  EXPECT_EQ(stats.Json()["frames"], 2);
}

// The index 0 given on the command line appears in the stats as the scene's name. Frame times
// differ between machines, so they are only checked to be numbers.
TEST(GameRunTest, HeadlessRunWritesStats) {
  const auto stats = std::filesystem::temp_directory_path() / "archipelago-stats-test.json";
  ASSERT_EQ(RunGame("--headless --scene 0 --frames 120 --stats " + stats.string()), 0);
  std::ifstream in(stats);
  const nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frames"], 120);
  EXPECT_EQ(j["scene"], "MainMenu");
  EXPECT_EQ(j["scenes"], nlohmann::json::array({"MainMenu"}));
  for (const char* key : {"p50", "p99", "max"}) EXPECT_TRUE(j["frame_ms"][key].is_number()) << key;
  EXPECT_EQ(j["log"]["error"], 0);
  std::filesystem::remove(stats);
}

// The pointer moves in frame 0, the button goes down in frame 3 and up in frame 4, and the game
// quits there: frames 0 to 4 make 5 of the 100 allowed. A second run with a misspelt action must
// be refused, naming the script and its line.
TEST(GameRunTest, ScriptedClickOnQuitEndsAHeadlessRun) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto script = dir / "archipelago-quit-script.txt";
  const auto stats = dir / "archipelago-quit-stats.json";
  // The QUIT button sits in the bottom-left corner of a 1280x720 screen, about 143 px up.
  std::ofstream(script) << "0 mouse move 215 143\n3 mouse 0 tap   # press, release next frame\n";
  ASSERT_EQ(RunGame("--headless --frames 100 --input " + script.string() + " --stats " + stats.string()), 0);
  std::ifstream in(stats);
  EXPECT_EQ(nlohmann::json::parse(in)["frames"], 5);

  // Opening the stream empties the old script, and the temporary closes at the end of the
  // statement, so the game finds a complete file.
  std::ofstream(script) << "0 mouse move 215 143\n3 mouse 0 tapp\n";
  const auto out = dir / "archipelago-quit-out.txt";
  EXPECT_EQ(RunGame("--headless --frames 100 --input " + script.string(), out.string()), 2);
  std::ifstream message(out);
  const std::string text((std::istreambuf_iterator<char>(message)), {});
  EXPECT_NE(text.find("archipelago-quit-script.txt:2:"), std::string::npos) << text;
  for (const auto& f : {script, stats, out}) std::filesystem::remove(f);
}

// START GAME, at the top of the main menu's column, opens the start menu, whose first block set takes its place.
TEST(GameRunTest, ScriptedClickOnStartGameOpensTheWorld) {
  app_test::TempFile script("start-script.txt"), stats("start-stats.json");
  // One move serves both clicks, because the entry wanted in the second menu appears where START
  // GAME was. The second tap waits until frame 8, after the first has been released in frame 4.
  script.Write("0 mouse move 215 290\n3 mouse 0 tap\n8 mouse 0 tap\n");
  ASSERT_EQ(RunGame("--headless --frames 30 --input " + script.Path() + " --stats " + stats.Path()), 0);
  EXPECT_EQ(stats.Json()["scene"], "Game");
  // The list holds the scenes in the order they were entered, while "scene" above names the last
  // one.
  EXPECT_EQ(stats.Json()["scenes"], nlohmann::json::array({"MainMenu", "Game"}));
}

// Nothing is compared with a stored picture: the test only asks that enough of the menu's corner
// differs from the background.
TEST(GameRunTest, ScreenshotOfTheMenuShowsTitleAndButton) {
  const auto png = std::filesystem::temp_directory_path() / "archipelago-menu-test.png";
  ASSERT_EQ(RunGame("--scene 0 --frames 10 --size 640x360 --screenshot " + png.string()), 0);
  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb_image return three bytes per pixel whatever the file holds, which the
  // offsets in the lambda below rely on.
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  auto at = [&](int x, int y) {
    return glm::ivec3(pixels[(y * w + x) * 3], pixels[(y * w + x) * 3 + 1], pixels[(y * w + x) * 3 + 2]);
  };
  // Row 0 is the top of the picture, so this background sample comes from the top right, away from
  // the menu.
  const glm::ivec3 sky = at(w - 10, 10);
  int differing = 0;  // pixels of the bottom-left quarter, where title and button stand, unlike the background
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) differing += at(x, y) != sky;
  // The threshold is 2304 pixels, or 4 percent of the 57600 in the quarter that is counted.
  EXPECT_GT(differing, w * h / 100);
  stbi_image_free(pixels);
  std::filesystem::remove(png);
}

// An unknown flag is caught while parsing, so it prints the usage and gives 2. NoSuchScene is a
// well-formed name that passes the parser and fails only when the scene is to be opened, hence 1.
TEST(GameRunTest, BadArgumentsPrintUsageAndExitWithTwo) {
  const auto out = std::filesystem::temp_directory_path() / "archipelago-usage-test.txt";
  EXPECT_EQ(RunGame("--headless --warp", out.string()), 2);
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("unknown option: --warp"), std::string::npos);
  EXPECT_NE(text.find("usage: archipelago"), std::string::npos);
  EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1"), 1);
  std::filesystem::remove(out);
}

}  // namespace
