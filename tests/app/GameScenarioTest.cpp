// End-to-end runs of the built game driven by the scripts in tests/scenarios/; the world ones in the streamed world of
// seed 2.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kSeed = "2";

struct GameRun {
  int status = -1;
  json stats;
};

// Runs the game on the Game scene with `script` and returns its exit status and stats.
GameRun RunScenario(const std::string& script, int frames, const std::string& extra = "", bool windowed = false) {
  const app_test::TempFile stats("scenario-" + fs::path(script).stem().string() + (windowed ? "-windowed" : "") +
                                 ".json");
  const std::string args = std::string(windowed ? "" : "--headless") + " --scene Game --size 1280x720 --seed " + kSeed +
                           " --frames " + std::to_string(frames) + (script.empty() ? "" : " --input " + script) +
                           " --stats " + stats.Path() + " " + extra;
  const int status = app_test::RunGame(args);
  return {status, std::filesystem::exists(stats.Path()) ? stats.Json() : json()};
}

std::string Probes(const std::vector<glm::ivec3>& cells) {
  std::string args;
  for (const glm::ivec3& c : cells)
    args += " --probe " + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
  return args;
}

glm::vec3 PlayerPosition(const json& stats) {
  const json& p = stats["player"]["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The probe of `cell`, or null when the stats hold none.
json ProbeAt(const json& stats, const glm::ivec3& cell) {
  for (const json& p : stats["probes"])
    if (p["pos"] == json::array({cell.x, cell.y, cell.z})) return p;
  return nullptr;
}

// A PNG's pixels, RGB, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  static Image Load(const fs::path& path) {
    Image image;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 3);
    if (pixels) image.rgb.assign(pixels, pixels + image.width * image.height * 3);
    stbi_image_free(pixels);
    return image;
  }
  glm::ivec3 At(int x, int y) const {
    const unsigned char* p = &rgb[(y * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // Pixels in the box [x0, x1) x [y0, y1) for which `test` holds.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(glm::ivec3)>& test) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += test(At(x, y));
    return count;
  }
};

bool IsOrange(glm::ivec3 c) { return c.r > 180 && c.g > 60 && c.g < 200 && c.b < 90 && c.r - c.g > 50; }

// A million blocks out, with float positions: lands, walks 20 blocks along z and along x, places a block and
// removes it; the same script cut at each stage.
TEST(GameScenarioTest, FarFromTheOriginThePlayerWalksPlacesAndRemoves) {
  const std::string script = "tests/scenarios/FarWalk.txt", start = "--player 1000000,80,-1000000";
  const auto position = [](const GameRun& run) {
    const json& p = run.stats["player"]["position"];
    return glm::dvec3(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
  };
  const GameRun landed = RunScenario(script, 299, start);
  ASSERT_EQ(landed.status, 0);
  EXPECT_EQ(landed.stats["log"]["error"], 0);
  EXPECT_TRUE(landed.stats["player"]["grounded"]);
  EXPECT_EQ(position(landed).x, 1000000.0);
  EXPECT_EQ(position(landed).z, -1000000.0);
  EXPECT_GE(landed.stats["columns_built"], 20) << "the world streams around the player";

  const GameRun alongZ = RunScenario(script, 620, start);
  EXPECT_LT(position(alongZ).z, -1000019.0);
  EXPECT_EQ(position(alongZ).x, 1000000.0);
  const GameRun alongX = RunScenario(script, 940, start);
  EXPECT_LT(position(alongX).x, 999981.0);

  const GameRun placed = RunScenario(script, 1060, start);
  const GameRun removed = RunScenario(script, 1200, start);
  EXPECT_NE(placed.stats["world_checksum"], alongX.stats["world_checksum"]) << "a block was placed";
  EXPECT_EQ(removed.stats["world_checksum"], alongX.stats["world_checksum"]) << "and removed again";
  EXPECT_EQ(removed.stats["log"]["error"], 0);
}

// Lands, walks 20 blocks, jumps onto a step, walks into the sea and swims up: the same script cut at each stage.
TEST(GameScenarioTest, PlayerLandsWalksClimbsAStepAndSwimsUp) {
  const std::string script = "tests/scenarios/PlayerRoute.txt";
  const GameRun landed = RunScenario(script, 360);
  ASSERT_EQ(landed.status, 0);
  EXPECT_EQ(landed.stats["log"]["error"], 0);
  const glm::vec3 start = PlayerPosition(landed.stats);
  EXPECT_TRUE(landed.stats["player"]["grounded"]);
  EXPECT_NEAR(start.y, 54.5f, 0.1f) << "on the sand of (0, 54, -1)";
  EXPECT_NEAR(start.z, -1.0f, 0.2f);

  const GameRun walked = RunScenario(script, 563);
  const glm::vec3 end = PlayerPosition(walked.stats);
  EXPECT_TRUE(walked.stats["player"]["grounded"]);
  EXPECT_NEAR(end.y, 51.5f, 0.1f) << "on the flat at y 51";
  const float walkedDistance = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
  EXPECT_GT(walkedDistance, 19.0f);
  EXPECT_LT(walkedDistance, 21.5f);

  const GameRun stepped = RunScenario(script, 640);
  const glm::vec3 step = PlayerPosition(stepped.stats);
  EXPECT_TRUE(stepped.stats["player"]["grounded"]);
  EXPECT_NEAR(step.y, end.y + 1.0f, 0.1f) << "one block higher";
  EXPECT_GT(step.x, -24.5f) << "still on the step, short of the next one";
  EXPECT_LT(step.x, -21.5f);

  const GameRun sunk = RunScenario(script, 800);
  const glm::vec3 floor = PlayerPosition(sunk.stats);
  EXPECT_TRUE(sunk.stats["player"]["in_water"]);
  EXPECT_LT(floor.y, 48.5f) << "down in the 4-deep bay";

  // Space is held from frame 820 on; the water's surface is the top of the cells at y 50, y 50.5.
  float previous = floor.y;
  for (const int frames : {835, 848, 860}) {
    const GameRun rising = RunScenario(script, frames);
    const float y = PlayerPosition(rising.stats).y;
    EXPECT_TRUE(rising.stats["player"]["in_water"]) << frames;
    EXPECT_GT(y, previous + 0.2f) << frames;
    EXPECT_LT(y, 50.5f) << frames;
    previous = y;
  }
  const GameRun surfaced = RunScenario(script, 900);
  EXPECT_NEAR(PlayerPosition(surfaced.stats).y, 50.4f, 0.3f) << "afloat at the surface";
}

// Picks Pumpkin in the inventory, places three in a row on the ground and removes the middle one.
TEST(GameScenarioTest, InventoryChoiceIsPlacedInARowAndOneIsRemoved) {
  const std::string script = "tests/scenarios/BuildingRow.txt";
  const std::vector<glm::ivec3> row = {{1, 55, 0}, {2, 55, 0}, {3, 55, 0}};
  constexpr int kFrames = 1400;
  const GameRun edited = RunScenario(script, kFrames, Probes(row));
  ASSERT_EQ(edited.status, 0);
  EXPECT_EQ(edited.stats["log"]["error"], 0);
  for (const glm::ivec3& kept : {row[0], row[2]}) {
    const json probe = ProbeAt(edited.stats, kept);
    EXPECT_EQ(probe["block"], "Pumpkin") << probe;
    EXPECT_EQ(probe["facing"], "X_MINUS") << "its front toward the player, who looks along +x";
  }
  EXPECT_TRUE(ProbeAt(edited.stats, row[1])["block"].is_null());

  const GameRun untouched = RunScenario("", kFrames, Probes(row));
  ASSERT_EQ(untouched.status, 0);
  for (const glm::ivec3& cell : row) EXPECT_TRUE(ProbeAt(untouched.stats, cell)["block"].is_null());
  EXPECT_NE(edited.stats["world_checksum"], untouched.stats["world_checksum"]);

  // The same edits drawn: orange pumpkin faces fill much of the view, the crosshair marks the centre.
  const fs::path png = fs::temp_directory_path() / "archipelago-scenario-building.png";
  const GameRun drawn = RunScenario(script, kFrames, Probes(row) + " --screenshot " + png.string(), true);
  ASSERT_EQ(drawn.status, 0);
  EXPECT_EQ(drawn.stats["world_checksum"], edited.stats["world_checksum"]) << "the windowed run made the same edits";
  const Image image = Image::Load(png);
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  EXPECT_GT(image.Count(0, 0, 1280, 720, IsOrange), 1280 * 720 / 20);
  EXPECT_GT(image.Count(0, 0, 1280, 200, [](glm::ivec3 c) { return c.b > c.r + 40; }), 1280 * 10)
      << "sky above the horizon";
  fs::remove(png);
}

// Digs a 3-deep pit, puts Fire at its bottom and reads the block light around it.
TEST(GameScenarioTest, FireAtTheBottomOfAPitLightsItByDistance) {
  const std::string script = "tests/scenarios/FirePit.txt";
  const glm::ivec3 fire{1, 52, 0};
  // Light leaving the emitting block loses 2, then 1 per empty cell: taxicab distance d reads 14 - d.
  struct Expected {
    glm::ivec3 cell;
    const char* block;
    int light;
  };
  const std::vector<Expected> expected = {
      {fire, "Fire", 15},        {{1, 53, 0}, nullptr, 13}, {{1, 54, 0}, nullptr, 12}, {{1, 55, 0}, nullptr, 11},
      {{1, 56, 0}, nullptr, 10}, {{0, 55, 0}, nullptr, 10}, {{2, 55, 0}, nullptr, 10}, {{1, 55, 1}, nullptr, 10},
      {{0, 56, 0}, nullptr, 9},  {{1, 51, 0}, "Stone", 1},  {{2, 52, 0}, "Stone", 1},
  };
  std::vector<glm::ivec3> cells;
  for (const Expected& e : expected) cells.push_back(e.cell);
  const GameRun lit = RunScenario(script, 1400, Probes(cells));
  ASSERT_EQ(lit.status, 0);
  EXPECT_EQ(lit.stats["log"]["error"], 0);
  EXPECT_NEAR(PlayerPosition(lit.stats).y, 54.5f, 0.1f) << "the player stayed on the rim";
  for (const Expected& e : expected) {
    const json probe = ProbeAt(lit.stats, e.cell);
    EXPECT_EQ(probe["block"], e.block ? json(e.block) : json(nullptr)) << probe;
    EXPECT_EQ(probe["light"], e.light) << probe;
  }

  // Looking into the pit: the flames show at the centre of the view.
  const fs::path png = fs::temp_directory_path() / "archipelago-scenario-fire.png";
  const GameRun drawn = RunScenario(script, 1400, Probes({fire}) + " --screenshot " + png.string(), true);
  ASSERT_EQ(drawn.status, 0);
  EXPECT_EQ(ProbeAt(drawn.stats, fire)["block"], "Fire");
  const Image image = Image::Load(png);
  ASSERT_EQ(image.width, 1280);
  EXPECT_GT(image.Count(540, 300, 740, 420, IsOrange), 200);
  fs::remove(png);
}

TEST(GameScenarioTest, FromTheMenuIntoAChosenWorldBackAndThroughTheViewer) {
  const app_test::TempFile stats("scenario-menus.json");
  const int status = app_test::RunGame("--headless --scene MainMenu --size 1280x720 --seed 3 --frames 420 --input " +
                                       std::string("tests/scenarios/MenusAndViewer.txt --stats ") + stats.Path());
  ASSERT_EQ(status, 0);
  const json run = stats.Json();
  EXPECT_EQ(run["scenes"], json({"MainMenu", "Game", "MainMenu", "BlockSetViewer", "MainMenu"}));
  EXPECT_EQ(run["log"]["error"], 0);
  EXPECT_EQ(run["log"]["warning"], 0);
}

// The menu's retained UI by mouse (World 1, then quit through the quit panel before the last frame; the kit's
// arenas through their panel) and by touch.
TEST(GameScenarioTest, TheMenusRetainedUiOpensWorldsAndQuits) {
  struct Case {
    const char* script;
    const char* extra;
    json scenes;
    bool quits;
  };
  for (const Case& c : {Case{"ShellMenu", "", {"MainMenu", "Game", "MainMenu"}, true},
                        Case{"ShellMenuPhone", " --phone", {"MainMenu", "Winter"}, false},
                        Case{"ShellKit", "", {"MainMenu", "KitRange", "MainMenu", "KitArena"}, false}}) {
    SCOPED_TRACE(c.script);
    const app_test::TempFile stats(std::string("scenario-") + c.script + ".json");
    const int status =
        app_test::RunGame("--headless --scene MainMenu --size 1280x720 --seed 3 --frames 400 --input tests/scenarios/" +
                          std::string(c.script) + ".txt --stats " + stats.Path() + c.extra);
    ASSERT_EQ(status, 0);
    const json run = stats.Json();
    EXPECT_EQ(run["scenes"], c.scenes);
    EXPECT_EQ(run["frames"].get<int>() < 400, c.quits) << run["frames"];
    EXPECT_EQ(run["log"]["error"], 0);
    EXPECT_EQ(run["log"]["warning"], 0);
  }
}

TEST(GameScenarioTest, TheShellFromAWorldButtonThroughShareAndAnInterstitialToTheQuitPanel) {
  const fs::path home = fs::temp_directory_path() / ("archipelago-shell-run-" + std::to_string(::getpid()));
  fs::remove_all(home);
  const std::string script = "tests/scenarios/ShellRun.txt";
  const auto run = [&](int frames, const std::string& extra) {
    const app_test::TempFile stats("scenario-shell.json");
    const int status =
        app_test::RunGame("--scene MainMenu --size 1280x720 --seed 2 --frames " + std::to_string(frames) + " --input " +
                          script + " --stats " + stats.Path() + " " + extra);
    return GameRun{status, stats.Json()};
  };
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  const fs::path overlay = fs::temp_directory_path() / "archipelago-scenario-interstitial.png";
  const GameRun atP = run(280, "--screenshot " + overlay.string());
  const GameRun whole = run(2000, "");
  unsetenv("XDG_DATA_HOME");

  ASSERT_EQ(atP.status, 0);
  const Image ad = Image::Load(overlay);
  ASSERT_EQ(ad.width, 1280);
  EXPECT_GT(ad.Count(0, 0, 200, 720, [](glm::ivec3 c) { return c.r + c.g + c.b < 60; }), 200 * 700)
      << "the interstitial covers the menu with its dark backdrop";
  fs::remove(overlay);

  ASSERT_EQ(whole.status, 0);
  EXPECT_LT(whole.stats["frames"].get<int>(), 2000) << "Yes in the quit panel ended the run";
  EXPECT_EQ(whole.stats["scenes"], json({"MainMenu", "Game", "MainMenu"}));
  EXPECT_EQ(whole.stats["log"]["error"], 0);
  std::vector<fs::path> shots;
  for (const auto& entry : fs::recursive_directory_iterator(home))
    if (entry.path().extension() == ".png") shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 2u) << "one share in each run";
  const Image shot = Image::Load(shots[0]);
  EXPECT_EQ(shot.width, 1280);
  EXPECT_GT(shot.Count(10, 10, 60, 60, [](glm::ivec3 c) { return c.b > c.r + 60; }), 500)
      << "the share button is in it";
  fs::remove_all(home);
}

// Runs the game in a kit arena (`scene`) with `script` for `frames` frames.
GameRun RunKitScene(const std::string& scene, const std::string& script, int frames, const std::string& extra) {
  const app_test::TempFile stats("scenario-" + script + std::to_string(frames) + ".json");
  const int status = app_test::RunGame("--headless --scene " + scene + " --size 1280x720 --frames " +
                                       std::to_string(frames) + " --input tests/scenarios/" + script +
                                       ".txt --stats " + stats.Path() + extra);
  return {status, std::filesystem::exists(stats.Path()) ? stats.Json() : json()};
}
GameRun RunArena(const std::string& script, int frames, const std::string& extra = "") {
  return RunKitScene("KitArena", script, frames, extra);
}
GameRun RunRange(const std::string& script, int frames, const std::string& extra = "") {
  return RunKitScene("KitRange", script, frames, extra);
}

// The arena's course, the same route by keyboard and mouse and by touch: west along the wall, crouched
// under the Low Beam, to Target Metal, five rifle shots, over to the carbine, fired empty, reloaded and
// fired on, a jump, up the ladder onto the tower, off it into the pool, swimming out up its steps and
// aboard the moving platform, ridden standing still. Each stage cuts the same script at its frame.
void RunTheArenaCourse(const std::string& script, const std::string& extra) {
  using Check = std::function<void(const json& player, const glm::vec3& at, const json& targets)>;
  const auto weapon = [](const json& player, const char* name, int magazine, int reserve) {
    EXPECT_EQ(player["weapon"], json({{"name", name}, {"magazine", magazine}, {"reserve", reserve}}));
  };
  const struct Stage {
    const char* name;
    int frames;
    Check check;
  } stages[] = {
      {"crouched under the beam", 300,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_TRUE(player["grounded"]);
         EXPECT_LT(at.y, 0.8f) << "crouched";
         EXPECT_GT(at.z, -3.6f) << "under the beam";
         EXPECT_NEAR(at.x, -10.0f, 0.3f);
       }},
      {"five rifle shots", 690,
       [&](const json& player, const glm::vec3& at, const json& targets) {
         EXPECT_NEAR(at.x, 6.2f, 0.2f);
         EXPECT_TRUE(player["grounded"]);
         weapon(player, "Assault Rifle", 25, 240);
         EXPECT_EQ(targets, json({{"Target Metal", 50}, {"Target Wood", 0}, {"Target Concrete", 0}}));
       }},
      {"the carbine in hand", 750,
       [&](const json& player, const glm::vec3&, const json& targets) {
         weapon(player, "Carbine", 8, 48);
         EXPECT_EQ(targets["Target Metal"], 50);
       }},
      {"fired empty, reloading", 1000,
       [&](const json& player, const glm::vec3&, const json& targets) {
         weapon(player, "Carbine", 0, 48);
         EXPECT_EQ(targets["Target Metal"], 130) << "eight carbine shots";
       }},
      {"reloaded, firing on", 1100,
       [&](const json& player, const glm::vec3&, const json& targets) {
         weapon(player, "Carbine", 5, 40);
         EXPECT_EQ(targets["Target Metal"], 160);
       }},
      {"jumped", 1120,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_FALSE(player["grounded"]);
         EXPECT_GT(at.y, 1.5f);
       }},
      {"on the tower", 1540,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_TRUE(player["grounded"]);
         EXPECT_NEAR(at.y - 1.08f, 4.5f, 0.05f) << "feet on the tower's top";
         EXPECT_GT(at.z, 14.0f);
       }},
      {"swimming", 2050,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_TRUE(player["in_water"]);
         EXPECT_LT(at.y, 0.0f);
       }},
      {"out of the pool", 2200,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_FALSE(player["in_water"]);
         EXPECT_TRUE(player["grounded"]);
         EXPECT_NEAR(at.y, 1.08f, 0.05f);
         EXPECT_LT(at.x, 5.0f);
       }},
      {"aboard the platform", 2490,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_TRUE(player["grounded"]);
         EXPECT_NEAR(at.y - 1.08f, 0.5f, 0.05f) << "feet on the platform's top";
       }},
      {"carried west by it", 2700,
       [](const json& player, const glm::vec3& at, const json&) {
         EXPECT_TRUE(player["grounded"]);
         EXPECT_NEAR(at.y - 1.08f, 0.5f, 0.05f);
         EXPECT_LT(at.x, -6.5f) << "standing still since x -1.5";
       }},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    const GameRun run = RunArena(script, stage.frames, extra);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.stats["log"]["error"], 0);
    EXPECT_EQ(run.stats["log"]["warning"], 0);
    stage.check(run.stats["player"], PlayerPosition(run.stats), run.stats["targets"]);
  }
}

TEST(GameScenarioTest, TheArenasPlayerRunsTheCourseByKeyboardAndMouse) { RunTheArenaCourse("ArenaCourse", ""); }
TEST(GameScenarioTest, TheArenasPlayerRunsTheCourseByTouch) { RunTheArenaCourse("ArenaPhone", " --phone"); }

// The stages of a run through the range's course, each checked on the same script cut at its frame.
struct RangeStage {
  const char* name;
  int frames;
  std::function<void(const json& player, const glm::vec3& at)> check;
};

// The range's player stands 1.08 above what it stands on; crouched, half a metre lower.
constexpr float kStanding = 1.08f, kCrouched = 0.58f;

// The Moving Platform's top as it leaves its start (-8, 0.35, -11) along +x, and at the far end of its climb.
constexpr float kPlatformTop = 0.5f, kPlatformTopRaised = 2.0f;

void OnTheTower(const json& player, const glm::vec3& at) {
  EXPECT_TRUE(player["grounded"]);
  EXPECT_NEAR(at.y, 4.5f + kStanding, 0.1f) << "on the tower's top";
  EXPECT_GT(at.z, 14.0f);
  EXPECT_GT(at.x, 9.5f);
  EXPECT_LT(at.x, 12.5f);
}

void PastTheBeam(const json& player, const glm::vec3& at) {
  EXPECT_TRUE(player["grounded"]);
  EXPECT_NEAR(at.y, kCrouched, 0.05f) << "crouched";
  EXPECT_LT(at.z, -4.0f) << "past the beam";
  EXPECT_GT(at.x, -12.0f) << "between its posts";
  EXPECT_LT(at.x, -8.0f);
}

// Both runs board the platform near x -8 about frame 1800 and give no input after: at frame 2000 it is at x -3.1 on
// its way east, at 2250 near (-1, -7.1) at the far end of its climb.
constexpr int kRidingFrame = 2000, kRaisedFrame = 2250;

void RidingThePlatform(const json& player, const glm::vec3& at) {
  EXPECT_TRUE(player["grounded"]);
  EXPECT_NEAR(at.y, kPlatformTop + kStanding, 0.05f) << "on its top";
  EXPECT_NEAR(at.x, -3.1f, 1.5f) << "carried east";
}

void CarriedUpItsClimb(const json& player, const glm::vec3& at) {
  EXPECT_TRUE(player["grounded"]);
  EXPECT_NEAR(at.y, kPlatformTopRaised + kStanding, 0.1f);
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-1.0f, -7.1f)), 2.2f) << "still on it";
}

// Runs `script` cut at each stage: no errors or warnings, never in the water, Target Wood hit five times.
void RunRangeStages(const std::string& script, const std::string& extra, const std::vector<RangeStage>& stages) {
  for (const RangeStage& stage : stages) {
    SCOPED_TRACE(stage.name);
    const GameRun run = RunRange(script, stage.frames, extra);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.stats["log"]["error"], 0);
    EXPECT_EQ(run.stats["log"]["warning"], 0);
    EXPECT_FALSE(run.stats["player"]["in_water"]);
    stage.check(run.stats["player"], PlayerPosition(run.stats));
    EXPECT_EQ(run.stats["targets"], json({{"Target Wood", 50}, {"Target Metal", 0}, {"Target Concrete", 0}}))
        << "five shots of 10";
  }
}

// The range's player shoots the wood target, jumps, walks up the ramp onto the ledge, climbs the ladder onto the
// tower, crouches under the Low Beam and rides the Moving Platform: the same script cut at each stage.
TEST(GameScenarioTest, TheRangesWholeCourseByKeyboardAndMouse) {
  RunRangeStages("RangeCourse", "",
                 {
                     {"shot", 65,
                      [](const json& player, const glm::vec3& at) {
                        EXPECT_TRUE(player["grounded"]);
                        EXPECT_NEAR(at.x, 4.0f, 0.01f) << "stood still while firing";
                      }},
                     {"jumped", 90,
                      [](const json& player, const glm::vec3& at) {
                        EXPECT_FALSE(player["grounded"]);
                        EXPECT_GT(at.y, 1.5f);
                      }},
                     {"on the ledge", 370,
                      [](const json& player, const glm::vec3& at) {
                        EXPECT_TRUE(player["grounded"]);
                        EXPECT_NEAR(at.y, 2.0f + kStanding, 0.1f) << "feet on the ledge's top";
                        EXPECT_GT(at.z, 12.5f);
                      }},
                     {"on the ladder", 640,
                      [](const json&, const glm::vec3& at) {
                        EXPECT_GT(at.y, 2.5f) << "well above the floor";
                        EXPECT_LT(at.y, 4.5f);
                        EXPECT_NEAR(at.z, 13.3f, 0.1f) << "against the rungs";
                      }},
                     {"on the tower", 745, OnTheTower},
                     {"before the beam", 1290,
                      [](const json& player, const glm::vec3& at) {
                        EXPECT_TRUE(player["grounded"]);
                        EXPECT_NEAR(at.y, kStanding, 0.05f) << "back on the floor";
                        EXPECT_GT(at.z, -2.0f);
                      }},
                     {"under and past the beam", 1390, PastTheBeam},
                     {"riding the platform", kRidingFrame, RidingThePlatform},
                     {"carried up its climb", kRaisedFrame, CarriedUpItsClimb},
                 });
}

// By touch: the pad walks the player up to the counter and the held fire button hits the wood target; then the
// desktop's course, the ramp aside, through the jump button, look drags, the pad and the crouch button.
TEST(GameScenarioTest, TheRangesWholeCourseByTouch) {
  const GameRun walked = RunRange("RangePhone", 72, " --phone");
  ASSERT_EQ(walked.status, 0);
  EXPECT_GT(PlayerPosition(walked.stats).x, 6.5f) << "from x 4 toward the counter";
  EXPECT_EQ(walked.stats["targets"]["Target Wood"], 0);

  RunRangeStages("RangePhone", " --phone",
                 {
                     {"shot and jumped", 160,
                      [](const json& player, const glm::vec3& at) {
                        EXPECT_FALSE(player["grounded"]);
                        EXPECT_GT(at.y, 1.5f);
                      }},
                     {"on the ladder", 520,
                      [](const json&, const glm::vec3& at) {
                        EXPECT_GT(at.y, 2.5f);
                        EXPECT_LT(at.y, 4.5f);
                        EXPECT_NEAR(at.z, 13.3f, 0.1f) << "against the rungs";
                      }},
                     {"on the tower", 625, OnTheTower},
                     {"under and past the beam", 1290, PastTheBeam},
                     {"riding the platform", kRidingFrame, RidingThePlatform},
                     {"carried up its climb", kRaisedFrame, CarriedUpItsClimb},
                 });
}

}  // namespace
