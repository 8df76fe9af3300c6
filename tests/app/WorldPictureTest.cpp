#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "app/GameProcess.h"

namespace {

struct Counts {
  int water = 0, grass = 0, sand = 0, total = 0;
};

// Classifies each pixel by the dominant hue of the block colours the shipped temperate set paints.
Counts CountColours(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  Counts c;
  if (!pixels) return c;
  for (int i = 0; i < w * h; ++i) {
    const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
    c.water += b > r + 40 && b > g + 10 && r < 120;
    c.grass += g > r + 30 && g > b + 30;
    c.sand += r > 150 && g > 130 && b < r - 30 && r >= g;
  }
  c.total = w * h;
  stbi_image_free(pixels);
  return c;
}

// The streamed world drawn by the chunk renderers on a real GL context, seen while falling from the start
// looking 50 degrees down: seed 2 lands among sea and grass, seed 1 on a sandy island.
TEST(WorldPictureTest, TheStreamedWorldShowsWaterSandAndGrass) {
  struct Case {
    const char* seed;
    bool water, sand;
  };
  app_test::TempFile script("picture-script.txt");
  script.Write("0 axis \"Mouse Y\" -1\n25 axis \"Mouse Y\" 0\n");
  for (const Case& c : {Case{"2", true, false}, Case{"1", false, true}}) {
    app_test::TempFile png("picture.png");
    ASSERT_EQ(app_test::RunGame(std::string("--scene Game --frames 150 --size 640x360 --seed ") + c.seed +
                                " --input " + script.Path() + " --screenshot " + png.Path()),
              0);
    const Counts n = CountColours(png.Path());
    ASSERT_GT(n.total, 0) << c.seed;
    EXPECT_GT(n.grass, n.total / 20) << "grass, seed " << c.seed;
    if (c.water) {
      EXPECT_GT(n.water, n.total / 10) << "water, seed " << c.seed;
    }
    if (c.sand) {
      EXPECT_GT(n.sand, n.total / 20) << "sand, seed " << c.seed;
    }
  }
}

}  // namespace
