#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "engine/platform/ShareBridge.h"
#include "game/shell/ShareYap.h"
#include "support/EngineFixture.h"
#include "support/GlFixture.h"

namespace {
namespace fs = std::filesystem;
using engine::ShareBridge;
using engine::ShareIntent;
using game::ShareYap;

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(ShareYapFileNameTest, TheFileIsNamedAfterTheLocalTimeToTheSecond) {
  struct Case {
    std::tm time;
    const char* name;
  };
  for (const Case& c : {Case{LocalTime(2021, 3, 7, 15, 45, 2), "2021-03-07-154502.png"},
                        Case{LocalTime(1999, 12, 31, 23, 59, 59), "1999-12-31-235959.png"},
                        Case{LocalTime(2026, 1, 1, 0, 0, 0), "2026-01-01-000000.png"}})
    EXPECT_EQ(ShareYap::FileName(c.time), c.name);
}

// Points the data folder at a folder of the test's own for as long as it lives.
class DataHome {
 public:
  explicit DataHome(const std::string& test)
      : root_(fs::temp_directory_path() / ("archipelago-share-" + std::to_string(::getpid()) + "-" + test)) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
    fs::create_directories(root_);
    Use(root_.string());
  }
  ~DataHome() {
    if (previous_)
      setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    fs::remove_all(root_);
  }
  static void Use(const std::string& folder) { setenv("XDG_DATA_HOME", folder.c_str(), 1); }
  fs::path Root() const { return root_; }
  fs::path Folder() const { return root_ / "archipelago"; }

 private:
  fs::path root_;
  std::optional<std::string> previous_;
};

const std::tm kShareTime = LocalTime(2021, 3, 7, 15, 45, 2);
constexpr const char* kShareFile = "2021-03-07-154502.png";

// The share button on a real GL frame over a green scene, with the time fixed.
class ShareYapTest : public testing_support::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    home_.emplace(::testing::UnitTest::GetInstance()->current_test_info()->name());
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    Engine().AddModule(std::make_unique<engine::GuiModule>(&GetWindow()));
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>().clearColor = {0, 0.6f, 0, 1};
    share_ = &engine::GameObject::Create("Share").AddComponent<ShareYap>();
    share_->btnTexture = engine::Texture::Load("textures/ShareIcon.png");
    share_->localTime = [] { return kShareTime; };
    ShareBridge::Forget();
  }
  void TearDown() override {
    ShareBridge::Forget();
    GlFixture::TearDown();
    home_.reset();
  }

  // A press on the button's centre in one frame, its release in the next.
  void Tap() {
    const glm::vec2 centre = ShareYap::kButton.Center();
    input_->MouseMove({centre.x, static_cast<float>(kSize) - centre.y});
    input_->MouseButton(0, true);
    Step();
    input_->MouseButton(0, false);
    Step();
  }

  std::optional<DataHome> home_;
  engine::InputModule* input_ = nullptr;
  ShareYap* share_ = nullptr;
};

bool IsClear(const unsigned char* p) { return p[0] < 10 && std::abs(p[1] - 153) < 10 && p[2] < 10; }

TEST_F(ShareYapTest, ATapSavesTheWholeScreenAsRgbWithTheButtonInIt) {
  Tap();
  EXPECT_FALSE(share_->isProcessing);
  const fs::path file = home_->Folder() / kShareFile;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 0);
  ASSERT_NE(pixels, nullptr) << file;
  EXPECT_EQ(w, kSize);
  EXPECT_EQ(h, kSize);
  EXPECT_EQ(channels, 3);
  const auto at = [&](int x, int y) { return pixels + (y * w + x) * channels; };
  EXPECT_TRUE(IsClear(at(3, 3)));
  EXPECT_TRUE(IsClear(at(kSize - 2, kSize - 2)));
  // The icon's blue plate and white glyph, drawn by the GUI before the capture.
  int blue = 0, white = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 60; ++x) {
      const unsigned char* p = at(x, y);
      blue += p[2] > 140 && p[0] < 90;
      white += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  stbi_image_free(pixels);
  EXPECT_GT(blue, 500);
  EXPECT_GT(white, 50);
  EXPECT_NE(share_->Notice().find(kShareFile), std::string::npos) << share_->Notice();
  Step(static_cast<int>(ShareYap::kNoticeSeconds * 60) + 1);
  EXPECT_EQ(share_->Notice(), "");
}

TEST_F(ShareYapTest, TheShareRequestSendsTheFileAndTheShareTextAsAPng) {
  Tap();
  ASSERT_EQ(ShareBridge::Started().size(), 1u);
  const ShareIntent& intent = ShareBridge::Started()[0];
  EXPECT_EQ(intent.action, "ACTION_SEND");
  const std::string text = engine::Settings::Text("/share/text");
  EXPECT_FALSE(text.empty());
  const decltype(intent.extras) extras = {{"EXTRA_STREAM", "file://" + (home_->Folder() / kShareFile).string()},
                                          {"EXTRA_TEXT", text}};
  EXPECT_EQ(intent.extras, extras);
  EXPECT_EQ(intent.type, "image/png");
}

// The name has the time to the second only: a second share in the same second keeps the first picture.
TEST_F(ShareYapTest, TwoSharesInOneSecondKeepBothPictures) {
  Tap();
  Tap();
  const fs::path first = home_->Folder() / kShareFile;
  const fs::path second = home_->Folder() / (first.stem().string() + "-2.png");
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  ASSERT_EQ(ShareBridge::Started().size(), 2u);
  EXPECT_EQ(ShareBridge::Started()[1].extras.at(0).second, "file://" + second.string());
}

// A share ends at the end of the frame of its tap, and input gives a press and its release frames of
// their own, so a second tap always meets a share under way as this one does.
TEST_F(ShareYapTest, ATapWhileAShareIsUnderWayIsIgnored) {
  share_->isProcessing = true;
  Tap();
  EXPECT_TRUE(ShareBridge::Started().empty());
  EXPECT_FALSE(fs::exists(home_->Folder() / kShareFile));
  share_->isProcessing = false;
  Tap();
  Tap();
  EXPECT_EQ(ShareBridge::Started().size(), 2u);
}

// A file that cannot be written is told to the player and logged; the share ends, and the button works
// again once the folder can take the file.
TEST_F(ShareYapTest, AFailedWriteTellsThePlayerAndTheNextTapSharesAgain) {
  struct Case {
    const char* what;
    void (*prepare)(const DataHome&);
  };
  const Case cases[] = {
      {"missing folder", [](const DataHome&) { DataHome::Use("/dev/null/nowhere"); }},
      {"full disk",
       [](const DataHome& home) {
         fs::create_directories(home.Folder());
         fs::create_symlink("/dev/full", home.Folder() / kShareFile);
       }},
      {"a folder in the file's place",
       [](const DataHome& home) { fs::create_directories(home.Folder() / kShareFile); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShareBridge::Forget();
    fs::remove_all(home_->Folder());
    DataHome::Use(home_->Root().string());
    c.prepare(*home_);
    {
      engine::LogCapture log;
      Tap();
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot save the screenshot"));
    }
    EXPECT_FALSE(share_->isProcessing);
    EXPECT_TRUE(ShareBridge::Started().empty());
    EXPECT_EQ(share_->Notice().rfind("Cannot save the screenshot", 0), 0u) << share_->Notice();
    Step(10);
    fs::remove_all(home_->Folder());
    DataHome::Use(home_->Root().string());
    Tap();
    EXPECT_EQ(ShareBridge::Started().size(), 1u);
  }
}

// Without pixels there is nothing to share: the player is told so and no file or request is made.
class ShareYapHeadlessTest : public testing_support::EngineFixture {};

TEST_F(ShareYapHeadlessTest, AHeadlessRunSaysItCannotCapture) {
  const DataHome home("headless");
  Engine().AddModule(std::make_unique<engine::NullRenderer>());
  auto* input = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
  Engine().AddModule(std::make_unique<engine::GuiModule>());
  auto& share = engine::GameObject::Create("Share").AddComponent<ShareYap>();
  ShareBridge::Forget();
  const glm::vec2 centre = ShareYap::kButton.Center();
  input->MouseMove({centre.x, 720.0f - centre.y});
  input->MouseButton(0, true);
  Step();
  engine::LogCapture log;
  input->MouseButton(0, false);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot take a screenshot"));
  EXPECT_NE(share.Notice().find("headless"), std::string::npos) << share.Notice();
  EXPECT_FALSE(share.isProcessing);
  EXPECT_TRUE(ShareBridge::Started().empty());
  EXPECT_FALSE(fs::exists(home.Folder()) && !fs::is_empty(home.Folder()));
}

}  // namespace
