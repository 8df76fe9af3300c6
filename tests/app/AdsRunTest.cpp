#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>

#include "app/GameProcess.h"

namespace {

// A corner of the picture, which a full-screen ad paints in its backdrop colour.
bool CornerIsAdBackdrop(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  if (!pixels) return false;
  const bool backdrop = pixels[0] == 10 && pixels[1] == 13 && pixels[2] == 18;
  stbi_image_free(pixels);
  return backdrop;
}

// P in a world once the interstitial has loaded: back in the menu, behind the ad unless ads are off.
TEST(AdsRunTest, PInAWorldShowsTheInterstitialOnTheWayToTheMenuUnlessAdsAreOff) {
  app_test::TempFile script("ads-script.txt");
  script.Write("110 key P tap\n");
  for (const bool ads : {true, false}) {
    SCOPED_TRACE(ads ? "ads" : "--no-ads");
    app_test::TempFile png("ads.png"), stats("ads-stats.json");
    ASSERT_EQ(app_test::RunGame(std::string("--scene 1 --frames 140 --size 640x360 --seed 3 --input ") + script.Path() +
                                " --screenshot " + png.Path() + " --stats " + stats.Path() + (ads ? "" : " --no-ads")),
              0);
    EXPECT_EQ(stats.Json()["scenes"], (nlohmann::json{"Game", "MainMenu"}));
    EXPECT_EQ(CornerIsAdBackdrop(png.Path()), ads);
  }
}

}  // namespace
