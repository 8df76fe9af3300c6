// The four world scenes, each streamed and drawn with its own block set.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace {

using nlohmann::json;

struct Rgb {
  int r, g, b;
};

// The ground colours that tell the sets apart.
enum Ground { kGrass, kSnow, kSand, kAsh, kGroundCount };
constexpr std::array<const char*, kGroundCount> kGroundNames = {"grass", "snow", "sand", "dark ash and basalt"};

bool IsGround(Ground ground, Rgb c) {
  switch (ground) {
    case kGrass:
      return c.g > c.r + 30 && c.g > c.b + 30;
    case kSnow:
      return c.r > 200 && c.g > 200 && c.b >= c.r;
    case kSand:
      return c.r > 150 && c.g > 110 && c.b < c.r - 40;
    case kAsh:
      return std::max({c.r, c.g, c.b}) < 80;
    default:
      return false;
  }
}

// The share of a PNG's pixels showing each ground.
std::array<double, kGroundCount> GroundShares(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  std::array<double, kGroundCount> shares{};
  if (!pixels) return shares;
  for (int i = 0; i < w * h; ++i)
    for (int g = 0; g < kGroundCount; ++g)
      shares[g] += IsGround(static_cast<Ground>(g), {pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]});
  stbi_image_free(pixels);
  for (double& share : shares) share /= static_cast<double>(w) * h;
  return shares;
}

// Seed 5 lands the player on an island of the same terrain in every scene; looking 20 degrees down it sees
// the ground it stands on and the slopes around it, painted by the scene's set.
TEST(WorldScenesTest, EachWorldSceneDrawsItsOwnBlockSet) {
  struct Case {
    const char* scene;
    Ground own;
    std::vector<Ground> absent;
  };
  const Case cases[] = {
      {"Game", kGrass, {kSand}},
      {"Winter", kSnow, {kSand}},
      {"Desert", kSand, {kGrass}},  // sand where the other sets grow grass
      {"Volcanic", kAsh, {kGrass, kSand}},
  };
  app_test::TempFile script("scenes-look.txt");
  script.Write("0 axis \"Mouse Y\" -1\n10 axis \"Mouse Y\" 0\n");
  for (const Case& c : cases) {
    app_test::TempFile png(std::string("scene-") + c.scene + ".png");
    ASSERT_EQ(app_test::RunGame(std::string("--scene ") + c.scene + " --seed 5 --frames 600 --size 640x360 --input " +
                                script.Path() + " --screenshot " + png.Path()),
              0)
        << c.scene;
    const auto shares = GroundShares(png.Path());
    EXPECT_GT(shares[c.own], 0.15) << c.scene << ": " << kGroundNames[c.own];
    for (const Ground g : c.absent) EXPECT_LT(shares[g], 0.01) << c.scene << ": " << kGroundNames[g];
  }
}

// At dusk in the volcanic world, Lava Rock set on the ground (tests/scenarios/LavaRock.txt) lights the air
// around it by distance, and the dark basalt near it shows warm while the far ground stays grey.
TEST(WorldScenesTest, LavaRockLightsTheVolcanicDusk) {
  struct Expected {
    std::array<int, 3> cell;
    const char* block;
    int light;
  };
  const Expected expected[] = {
      {{3, 55, 0}, "Lava Rock", 15}, {{3, 56, 0}, nullptr, 13}, {{2, 55, 0}, nullptr, 13}, {{3, 57, 0}, nullptr, 12},
      {{1, 55, 0}, nullptr, 12},     {{3, 55, 4}, nullptr, 10}, {{3, 54, 0}, "Stone", 1},
  };
  std::string probes;
  for (const Expected& e : expected)
    probes +=
        " --probe " + std::to_string(e.cell[0]) + "," + std::to_string(e.cell[1]) + "," + std::to_string(e.cell[2]);
  app_test::TempFile stats("lava-stats.json"), png("lava.png");
  ASSERT_EQ(app_test::RunGame("--scene Volcanic --seed 2 --frames 900 --size 1280x720 --input "
                              "tests/scenarios/LavaRock.txt --stats " +
                              stats.Path() + " --screenshot " + png.Path() + probes),
            0);
  const json run = stats.Json();
  EXPECT_EQ(run["log"]["error"], 0);
  for (size_t i = 0; i < std::size(expected); ++i) {
    const json& probe = run["probes"][i];
    EXPECT_EQ(probe["block"], expected[i].block ? json(expected[i].block) : json(nullptr)) << probe;
    EXPECT_EQ(probe["light"], expected[i].light) << probe;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.Path().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(w, 1280);
  const auto warm = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &pixels[(y * w + x) * 3];
        count += p[0] > p[2] + 20;
      }
    return count;
  };
  const int block = warm(560, 210, 720, 390), near = warm(440, 420, 840, 560), far = warm(0, 560, 300, 720);
  stbi_image_free(pixels);
  EXPECT_GT(block, 160 * 180 / 2) << "the block's own faces glow";
  EXPECT_GT(near, 400 * 140 / 5) << "the ground around it is lit warm";
  EXPECT_LT(far, 300 * 160 / 100) << "further away the dusk stays grey";
}

}  // namespace
