#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"

namespace {
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::Texture;

TEST(TextureTest, PixelsFromMemoryRunFromTheBottomRow) {
  const Texture t(2, 2, {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}});
  EXPECT_EQ(t.GetPixel(1, 0).r, 2);
  EXPECT_EQ(t.GetPixel(0, 1).r, 3);
  EXPECT_EQ(t.GetPixel(2, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(t.GetPixel(0, -1), (Color32{0, 0, 0, 0}));
}

TEST(TextureTest, WrongPixelCountGivesAnEmptyTexture) {
  LogCapture log;
  const Texture t(2, 2, std::vector<Color32>(3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3 pixels do not make a 2x2 image"));
  EXPECT_EQ(t.Width(), 0);
  EXPECT_TRUE(t.Pixels().empty());
}

TEST(TextureTest, UnreadableFileIsLoggedWithItsPath) {
  LogCapture log;
  EXPECT_EQ(Texture::LoadFile("/nonexistent/stone.png"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/stone.png: cannot load the image"));
}

}  // namespace
