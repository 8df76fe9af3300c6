#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "app/CommandLine.h"
#include "app/GameProcess.h"

namespace {
using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryFlag) {
  const auto r = ParseCommandLine({"--scene", "Game", "--headless", "--frames", "120", "--seed", "42", "--input",
                                   "in.txt", "--stats", "s.json", "--probe", "1,-2,3", "--probe", "0,64,0",
                                   "--phone", "--size", "800x600"});
  ASSERT_TRUE(r.commandLine) << r.error;
  const app::CommandLine& c = *r.commandLine;
  EXPECT_EQ(c.scene, "Game");
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.inputFile, "in.txt");
  EXPECT_EQ(c.statsFile, "s.json");
  ASSERT_EQ(c.probes.size(), 2u);
  EXPECT_EQ(c.probes[0], glm::ivec3(1, -2, 3));
  EXPECT_TRUE(c.phone);
  EXPECT_EQ(c.size, glm::ivec2(800, 600));
  EXPECT_FALSE(c.soakSeconds);
  const auto soak = ParseCommandLine({"--soak", "300"});
  ASSERT_TRUE(soak.commandLine) << soak.error;
  EXPECT_EQ(soak.commandLine->soakSeconds, 300);
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--frames"},          {"--frames", "0"},         {"--frames", "ten"},
      {"--seed", "-1"},   {"--probe", "1,2"},    {"--probe", "1,2,3,4"},    {"--probe", "a,b,c"},
      {"--size", "800"},  {"--size", "0x600"},   {"--size", "800x600x2"},   {"--scene", ""},
      {"--headless", "--screenshot", "a.png"},
      {"--soak", "0"},    {"--soak", "1.5"},     {"--soak", "99999999999"}, {"--soak", "60", "--input", "in.txt"}};
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.commandLine) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

using app_test::RunGame;

TEST(GameRunTest, HeadlessRunWritesStats) {
  const auto stats = std::filesystem::temp_directory_path() / "archipelago-stats-test.json";
  ASSERT_EQ(RunGame("--headless --scene 0 --frames 120 --stats " + stats.string()), 0);
  std::ifstream in(stats);
  const nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frames"], 120);
  EXPECT_EQ(j["scene"], "MainMenu");
  for (const char* key : {"p50", "p99", "max"}) EXPECT_TRUE(j["frame_ms"][key].is_number()) << key;
  EXPECT_EQ(j["log"]["error"], 0);
  std::filesystem::remove(stats);
}

TEST(GameRunTest, ScriptedClickOnQuitEndsAHeadlessRun) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto script = dir / "archipelago-quit-script.txt";
  const auto stats = dir / "archipelago-quit-stats.json";
  // The QUIT button sits in the bottom-left corner of a 1280x720 screen, about 125 px up.
  std::ofstream(script) << "0 mouse move 215 125\n3 mouse 0 tap   # press, release next frame\n";
  ASSERT_EQ(RunGame("--headless --frames 100 --input " + script.string() + " --stats " + stats.string()), 0);
  std::ifstream in(stats);
  EXPECT_EQ(nlohmann::json::parse(in)["frames"], 5);

  std::ofstream(script) << "0 mouse move 215 125\n3 mouse 0 tapp\n";
  const auto out = dir / "archipelago-quit-out.txt";
  EXPECT_EQ(RunGame("--headless --frames 100 --input " + script.string(), out.string()), 2);
  std::ifstream message(out);
  const std::string text((std::istreambuf_iterator<char>(message)), {});
  EXPECT_NE(text.find("archipelago-quit-script.txt:2:"), std::string::npos) << text;
  for (const auto& f : {script, stats, out}) std::filesystem::remove(f);
}

TEST(GameRunTest, ScriptedClickOnStartGameOpensTheWorld) {
  app_test::TempFile script("start-script.txt"), stats("start-stats.json");
  script.Write("0 mouse move 215 165\n3 mouse 0 tap\n");  // START GAME stands right above QUIT
  ASSERT_EQ(RunGame("--headless --frames 30 --input " + script.Path() + " --stats " + stats.Path()), 0);
  EXPECT_EQ(stats.Json()["scene"], "Game");
}

TEST(GameRunTest, ScreenshotOfTheMenuShowsTitleAndButton) {
  const auto png = std::filesystem::temp_directory_path() / "archipelago-menu-test.png";
  ASSERT_EQ(RunGame("--scene 0 --frames 10 --size 640x360 --screenshot " + png.string()), 0);
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
  auto at = [&](int x, int y) { return glm::ivec3(pixels[(y * w + x) * 3], pixels[(y * w + x) * 3 + 1], pixels[(y * w + x) * 3 + 2]); };
  const glm::ivec3 sky = at(w - 10, 10);
  int differing = 0;  // pixels of the bottom-left quarter, where title and button stand, unlike the background
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) differing += at(x, y) != sky;
  EXPECT_GT(differing, w * h / 100);
  stbi_image_free(pixels);
  std::filesystem::remove(png);
}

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
