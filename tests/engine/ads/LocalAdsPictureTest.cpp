#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalAds.h"
#include "engine/core/Engine.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/platform/Window.h"
#include "support/GlFixture.h"

namespace {

// The ads as a player sees them, in a hidden 1280 x 720 window.
class LocalAdsPictureTest : public testing_support::GlFixture {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  LocalAdsPictureTest() : GlFixture({kWidth, kHeight}) {}
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    Engine().AddModule(std::make_unique<engine::GuiModule>(&GetWindow()));
    ads_ = Engine().AddModule(std::make_unique<engine::LocalAds>(engine::LocalAdsConfig{.loadFrames = 1}));
  }
  // Captures the next frame into the test folder (kept there to be looked at) and reads back the pixels
  // at the points, y from the top.
  std::vector<glm::ivec3> Capture(const std::string& name, std::initializer_list<glm::ivec2> points) {
    const Image image = CaptureFrame("ads-" + name);
    EXPECT_TRUE(image.width == kWidth && image.height == kHeight) << name;
    std::vector<glm::ivec3> out;
    for (const glm::ivec2 p : points) {
      const unsigned char* px = image.rgba.empty() ? nullptr : image.At(p.x, p.y);
      out.push_back(px ? glm::ivec3(px[0], px[1], px[2]) : glm::ivec3(-1));
    }
    return out;
  }

  engine::LocalAds* ads_ = nullptr;
};

bool Near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(3))); }

TEST_F(LocalAdsPictureTest, TheBannerLiesAlongTheBottomEdgeAndAnInterstitialCoversEverything) {
  const glm::ivec3 bannerBack{245, 245, 240}, backdrop{10, 13, 18};
  const glm::ivec3 empty = Capture("empty", {{640, 600}})[0];

  auto banner = ads_->CreateBanner("unit");
  banner->Load();
  Step();
  // Between the icon and the headline, near the banner's bottom; and well above it.
  std::vector<glm::ivec3> px = Capture("banner", {{480, 712}, {640, 600}});
  EXPECT_TRUE(Near(px[0], bannerBack)) << px[0].r << "," << px[0].g << "," << px[0].b;
  EXPECT_EQ(px[1], empty) << "nothing above the banner";

  auto ad = ads_->CreateInterstitial();
  ad->Load("unit");
  Step();
  ad->Show();
  px = Capture("interstitial", {{8, 8}, {8, 712}, {1272, 400}});
  for (const glm::ivec3 c : px) EXPECT_TRUE(Near(c, backdrop)) << c.r << "," << c.g << "," << c.b;
}

}  // namespace
