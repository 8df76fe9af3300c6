#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/LocalAds.h"
#include "engine/core/Engine.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/platform/Window.h"

namespace {

// The ads as a player sees them, in a hidden 1280 x 720 window.
class LocalAdsPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window_ = engine::Window::Open({.title = "ads", .size = {kWidth, kHeight}, .hidden = true, .vsync = false});
    if (!window_) GTEST_SKIP() << "no GL context";
    engine::EngineOptions options;
    options.headless = false;
    options.screenSize = window_->Size();
    engine_ = std::make_unique<engine::Engine>(options);
    renderer_ = engine_->AddModule(std::make_unique<engine::GlRenderer>(*window_));
    engine_->AddModule(std::make_unique<engine::GuiModule>(window_.get()));
    ads_ = engine_->AddModule(std::make_unique<engine::LocalAds>(engine::LocalAdsConfig{.loadFrames = 1}));
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
  }
  // Captures the next frame into the test folder (kept there to be looked at) and reads back the pixels
  // at the points, y from the top.
  std::vector<glm::ivec3> Capture(const std::string& name, std::initializer_list<glm::ivec2> points) {
    Step();
    const std::string path = ::testing::TempDir() + "ads-" + name + ".png";
    EXPECT_TRUE(renderer_->CaptureFrame(path));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    EXPECT_TRUE(data && w == kWidth && h == kHeight) << path;
    std::vector<glm::ivec3> out;
    for (const glm::ivec2 p : points) {
      const unsigned char* px = data ? data + (static_cast<size_t>(p.y) * w + p.x) * 3 : nullptr;
      out.push_back(px ? glm::ivec3(px[0], px[1], px[2]) : glm::ivec3(-1));
    }
    stbi_image_free(data);
    return out;
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::GlRenderer* renderer_ = nullptr;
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
