#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <set>
#include <string>

#include "app/GameProcess.h"

namespace {
using app_test::RunGame;
using app_test::TempFile;

// The arenas open by name and by index, and run their frames without a warning.
TEST(ArenaRunTest, ArenasRunHeadlessByNameAndIndex) {
  const struct {
    const char* scene;
    const char* name;
  } cases[] = {{"KitArena", "KitArena"}, {"6", "KitArena"}, {"KitRange", "KitRange"}, {"7", "KitRange"}};
  for (const auto& c : cases) {
    TempFile stats("arena-stats.json");
    ASSERT_EQ(RunGame(std::string("--headless --frames 120 --scene ") + c.scene + " --stats " + stats.Path()), 0)
        << c.scene;
    const nlohmann::json run = stats.Json();
    EXPECT_EQ(run["scene"], c.name);
    EXPECT_EQ(run["log"]["warning"], 0) << c.scene;
    EXPECT_EQ(run["log"]["error"], 0) << c.scene;
  }
}

// From its starting spot each arena shows sky above and lit, textured surfaces below: many shades, none
// of the frame left black.
TEST(ArenaRunTest, ScreenshotsShowSkyAndTexturedLitSurfaces) {
  for (const char* scene : {"KitArena", "KitRange"}) {
    TempFile png("arena.png");
    ASSERT_EQ(RunGame(std::string("--scene ") + scene + " --frames 10 --size 320x180 --screenshot " + png.Path()), 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.Path().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << scene;
    const auto at = [&](int x, int y) { return pixels + (y * w + x) * 3; };
    const unsigned char* sky = at(w / 2, 2);
    std::set<int> shades;  // of the lower half, in steps of 8 per channel
    int black = 0;
    for (int y = h / 2; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = at(x, y);
        shades.insert(p[0] / 8 * 1024 + p[1] / 8 * 32 + p[2] / 8);
        black += p[0] + p[1] + p[2] < 30;
      }
    EXPECT_GT(sky[2], 150) << scene << ": the sky's clear colour at the top";
    EXPECT_GT(shades.size(), 100u) << scene;
    EXPECT_LT(black, w * h / 100) << scene;
    stbi_image_free(pixels);
  }
}

}  // namespace
