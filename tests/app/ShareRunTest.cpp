// The share button in the shipped world scenes: a click on it writes the screen into the data folder.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace {
namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  // Whether the two pixels differ by more than a sky's gradient over a few rows.
  bool Differ(int x0, int y0, int x1, int y1) const {
    int d = 0;
    for (int i = 0; i < 3; ++i) d += std::abs(At(x0, y0)[i] - At(x1, y1)[i]);
    return d > 30;
  }
};

Picture Load(const std::string& path) {
  Picture p;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &p.channels, 3);
  if (data) p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

// The screenshot holds the share button, and the HUD's block box sits beside it, not under it; the last
// frame shows the notice that names the file.
TEST(ShareRunTest, TheShareButtonSavesTheScreenInEveryWorldScene) {
  struct Case {
    const char* scene;
    int width, height;
    const char* options;
    bool lightSky;  // the HUD's dark boxes stand out against it
  };
  const Case cases[] = {{"Game", 1280, 720, "", true},
                        {"Winter", 1280, 720, "", true},
                        {"Desert", 1280, 720, "", true},
                        {"Volcanic", 1280, 720, "", false},
                        {"Game", 400, 700, " --phone", true}};
  const fs::path home = fs::temp_directory_path() / ("archipelago-share-run-" + std::to_string(::getpid()));
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string kept = previous ? previous : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << c.options);
    fs::remove_all(home);
    app_test::TempFile script("share-click.txt");
    script.Write("10 mouse move 35 " + std::to_string(c.height - 35) + "\n11 mouse 0 tap\n");
    app_test::TempFile last("share-last.png");
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    ASSERT_EQ(app_test::RunGame(std::string("--scene ") + c.scene + c.options + " --seed 2 --frames 30 --size " + size +
                                " --input " + script.Path() + " --screenshot " + last.Path()),
              0);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(home / "archipelago")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(\d{4}-\d\d-\d\d-\d{6}\.png)")))
        << files[0];

    const Picture shot = Load(files[0].string());
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.channels, 3);
    int blue = 0;
    for (int y = 10; y < 60; ++y)
      for (int x = 10; x < 60; ++x) blue += shot.At(x, y)[2] > 140 && shot.At(x, y)[0] < 90;
    EXPECT_GT(blue, 500) << "the button's picture";
    EXPECT_FALSE(shot.Differ(63, 30, 63, 4)) << "something drawn just right of the button";
    if (!c.lightSky) continue;
    EXPECT_TRUE(shot.Differ(90, 30, 90, 4)) << "the block box beside the button";
    const Picture frame = Load(last.Path());
    ASSERT_EQ(frame.width, c.width);
    const int noticeTop = static_cast<int>(0.3f * static_cast<float>(c.height));
    EXPECT_TRUE(frame.Differ(c.width / 2, noticeTop + 12, c.width / 2, noticeTop - 12)) << "the notice";
  }
  fs::remove_all(home);
  if (previous)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
