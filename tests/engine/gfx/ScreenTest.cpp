/*
 * Reads a finished frame back as RGB bytes, and checks how such an image turns into a PNG. In the
 * GL test a component starts a routine, Step() runs one frame, and the routine leaves its result
 * in the component, so the result can be read only after the step. The headless test makes the
 * same capture call with a NullRenderer and expects an error text in place of pixels. The PNG
 * tests build their images by hand and need no engine.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"
#include "support/EngineFixture.h"
#include "support/GlFixture.h"
#include "support/GuiProbe.h"

namespace {
using engine::FrameImage;
using engine::Screen;

// Captures the screen once, from a routine waiting for the end of the frame it was started in.
class EndOfFrameCapture : public engine::Component {
 public:
  void Start() override { StartRoutine(Capture()); }
  // The results go into members because the routine finishes after Start() has returned, and the
  // test looks at them once the frame is over.
  engine::Routine Capture() {
    co_await engine::EndOfFrame{};
    image = Screen::Capture(error);
  }
  std::optional<FrameImage> image;
  std::string error;
};

// Rows are packed without padding, three bytes a pixel: in an image 2 wide, pixel (1, 1) starts at
// byte (1 * 2 + 1) * 3 = 9. Coordinates are not checked, so the caller keeps them inside the
// image.
const unsigned char* Pixel(const FrameImage& image, int x, int y) {
  return &image.rgb[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3];
}

void ExpectRgb(const unsigned char* p, int r, int g, int b) {
  EXPECT_NEAR(p[0], r, 3);
  EXPECT_NEAR(p[1], g, 3);
  EXPECT_NEAR(p[2], b, 3);
}

class ScreenCaptureTest : public testing_support::GlFixture {};

// The scene's clear colour with the GUI's red box over the top-left corner: the capture comes after
// the GUI, holds RGB of the whole window, and its first row is the screen's top.
TEST_F(ScreenCaptureTest, TheEndOfFrameHoldsTheSceneAndTheGuiTopRowFirst) {
  auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
  camera.clearColor = {0, 0, 1, 1};
  Engine().AddModule(std::make_unique<engine::GuiModule>(&GetWindow()));
  engine::GuiStyle red = engine::GuiStyle::None();
  red.normal.background = {1, 0, 0, 1};
  engine::GameObject::Create("Painter").AddComponent<testing_support::GuiProbe>([&] {
    engine::Gui::Box({0, 0, 16, 8}, {}, red);
  });
  auto& capture = engine::GameObject::Create("Capture").AddComponent<EndOfFrameCapture>();
  Step();
  ASSERT_TRUE(capture.image) << capture.error;
  const FrameImage& image = *capture.image;
  EXPECT_EQ(image.width, kSize);
  EXPECT_EQ(image.height, kSize);
  ASSERT_EQ(image.rgb.size(), static_cast<size_t>(kSize * kSize * 3));
  // The first two points share a column, so an image stored bottom row first would swap their
  // colours. The third catches a box that reaches too far right.
  ExpectRgb(Pixel(image, 4, 2), 255, 0, 0);
  ExpectRgb(Pixel(image, 4, kSize - 3), 0, 0, 255);
  ExpectRgb(Pixel(image, kSize - 3, 2), 0, 0, 255);
}

TEST(ScreenCaptureHeadlessTest, AHeadlessRunHasNoPixelsToCapture) {
  engine::Engine engine;
  engine.AddModule(std::make_unique<engine::NullRenderer>());
  std::string error;
  EXPECT_FALSE(Screen::Capture(error));
  EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

TEST(FrameImageTest, PngKeepsEveryPixelAsRgb) {
  const FrameImage image{2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30}};
  const std::string png = image.ToPng();
  int w = 0, h = 0, channels = 0;
  // The final 0 asks stb for the channels the file has, so an alpha channel would show in both the
  // count and the bytes.
  unsigned char* decoded = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                 static_cast<int>(png.size()), &w, &h, &channels, 0);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(channels, 3);  // no alpha
  EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + w * h * channels), image.rgb);
  stbi_image_free(decoded);
}

TEST(FrameImageTest, PixelsThatDoNotFillTheSizeGiveNoPng) {
  // A 2x2 image needs 12 bytes, and 11 is one short. The 0x0 image has a matching byte count but
  // is refused all the same.
  for (const FrameImage& bad : {FrameImage{2, 2, std::vector<unsigned char>(11)}, FrameImage{0, 0, {}}})
    EXPECT_TRUE(bad.ToPng().empty()) << bad.width;
}

}  // namespace
