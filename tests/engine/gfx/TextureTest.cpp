/*
 * Covers textures built from pixels in memory and textures loaded from PNG files, with the stress
 * on input that must be refused. A refused pixel list gives an empty texture, while a refused file
 * gives a null pointer; both leave an error in the LogCapture made just before. The file cases are
 * written to a temporary folder, loaded one by one, and removed at the end.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"

namespace {
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::Texture;

TEST(TextureTest, PixelsFromMemoryRunFromTheBottomRow) {
  // Pixels are stored row by row, so (0, 1) is index 1 * 2 + 0 = 2, which holds 3. Reading outside
  // the image gives transparent black and does not wrap or clamp.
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
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/stone.png: cannot open the file"));
}

// A PNG of that size, every pixel the same.
std::string Png(int width, int height) {
  const std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
  std::string bytes;
  // stb may hand over the file in several pieces, so each call appends. The first argument is the
  // &bytes pointer passed below.
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<char*>(data), size);
  };
  stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4);
  return bytes;
}

TEST(TextureTest, FilesAreCheckedBeforeTheyAreReadAndImagesBeforeTheyAreDecoded) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "texture-limits";
  // This also creates the parent folder that the other cases are written into.
  std::filesystem::create_directories(folder / "Folder.png");
  const std::string wide = Png(Texture::kMaxSide + 1, 1);
  struct Case {
    const char* file;
    std::string bytes;
    const char* message;  // null: loads
  };
  // The first 8 bytes of a PNG are its signature, so Truncated passes as a PNG and fails later.
  // Wide and Tall are one pixel over the limit on one side each, and Widest sits exactly on it.
  const Case cases[] = {
      {"Folder.png", "", "a folder, not a file"},
      {"Empty.png", "", "not a PNG image"},
      {"Text.png", "just a text", "not a PNG image"},
      {"Truncated.png", wide.substr(0, 8), "cannot load the image"},
      {"Wide.png", wide, "a 8193x1 image; width and height must be in 1..8192"},
      {"Tall.png", Png(1, Texture::kMaxSide + 1), "a 1x8193 image"},
      {"Widest.png", Png(Texture::kMaxSide, 1), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (folder / c.file).string();
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // LoadFile opens the path.
    if (!std::filesystem::is_directory(path)) std::ofstream(path, std::ios::binary) << c.bytes;
    LogCapture log;
    const auto texture = Texture::LoadFile(path);
    if (!c.message) {
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->Width(), Texture::kMaxSide);
      EXPECT_TRUE(log.Entries().empty());
      continue;
    }
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": ")) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.Entries()[0].message;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
