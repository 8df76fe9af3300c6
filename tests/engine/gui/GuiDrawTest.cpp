#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <vector>

#include "GuiFixture.h"
#include "engine/gfx/Texture.h"
#include "support/GlFixture.h"

namespace {
using engine::Color32;
using engine::Gui;
using engine::GuiStyle;
using engine::Texture;

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

// The GUI drawn through ImGui's OpenGL renderer into the window's frame.
class GuiDrawTest : public testing_support::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    Engine().AddModule(std::make_unique<engine::GuiModule>(&GetWindow()));
  }
  static bool Near(const unsigned char* pixel, Color32 c) {
    return std::abs(pixel[0] - c.r) < 8 && std::abs(pixel[1] - c.g) < 8 && std::abs(pixel[2] - c.b) < 8;
  }
};

// Its GL objects and font texture cost milliseconds: they are made with the module, not in the first frame.
TEST_F(GuiDrawTest, TheRendererAndFontTextureAreReadyBeforeTheFirstFrame) {
  EXPECT_NE(ImGui::GetIO().BackendRendererUserData, nullptr);
  EXPECT_NE(ImGui::GetIO().Fonts->TexID, ImTextureID{});
}

TEST_F(GuiDrawTest, BoxesAndTexturesLandWhereTheirRectanglesSay) {
  // Columns of 16 pixels: a box, a texture (its top row up), the right half of a texture.
  auto upright = std::make_shared<Texture>(1, 2, std::vector<Color32>{kBlue, kYellow});  // rows from the bottom
  auto halves = std::make_shared<Texture>(2, 1, std::vector<Color32>{kRed, kGreen});
  upright->SetFilter(engine::FilterMode::Point);
  halves->SetFilter(engine::FilterMode::Point);
  GuiStyle red = GuiStyle::None();
  red.normal.background = {1, 0, 0, 1};
  engine::GameObject::Create("Painter").AddComponent<gui_test::GuiProbe>([&] {
    Gui::Box({0, 0, 16, 64}, {}, red);
    Gui::DrawTexture({16, 0, 16, 64}, upright.get());
    Gui::DrawTextureWithTexCoords({32, 0, 16, 64}, halves.get(), {0.5f, 0.0f, 0.5f, 1.0f}, false);
    Gui::BeginGroup({48, 32, 16, 32});
    Gui::Box({-48, -32, 64, 64}, {}, red);  // clipped to the group
    Gui::EndGroup();
  });
  const auto image = CaptureFrame();
  ASSERT_EQ(image.width, kSize);
  EXPECT_TRUE(Near(image.At(8, 32), kRed));
  EXPECT_TRUE(Near(image.At(24, 8), kYellow));
  EXPECT_TRUE(Near(image.At(24, 56), kBlue));
  EXPECT_TRUE(Near(image.At(40, 32), kGreen));
  EXPECT_FALSE(Near(image.At(56, 16), kRed));
  EXPECT_TRUE(Near(image.At(56, 48), kRed));
}

// A font size first asked for during a frame is baked before the next one; the atlas texture
// must be uploaded again then.
TEST_F(GuiDrawTest, TextStillDrawsAfterTheAtlasGainsAFontSize) {
  engine::GameObject::Create("Menu").AddComponent<gui_test::GuiProbe>([] {
    GuiStyle style = Gui::Skin().button;
    style.fontSize = 41.0f;
    Gui::Button({0, 0, 64, 64}, "W", style);
  });
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const auto image = CaptureFrame();
    ASSERT_EQ(image.width, kSize);
    int bright = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) bright += image.At(x, y)[0] > 200 && image.At(x, y)[1] > 200;
    EXPECT_GT(bright, 30);  // the glyph's pixels
  }
}

}  // namespace
