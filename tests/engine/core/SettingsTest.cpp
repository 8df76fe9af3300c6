/*
 * Checks that Settings::Text returns the string at a JSON pointer, and an empty text with a logged
 * message when it cannot.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "support/EngineFixture.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::Settings;

class SettingsTest : public testing_support::EngineFixture {};

TEST_F(SettingsTest, TextsAreFoundByPointerAndAnythingElseIsEmptyWithAWarning) {
  WriteAsset("settings.json", R"({"links": {"chat": "https://a.example/x", "count": 3}})");
  EXPECT_EQ(Settings::Text("/links/chat"), "https://a.example/x");
  // In turn an absent key, a number, an object and a text that is no pointer.
  for (const char* missing : {"/links/none", "/links/count", "/links", "no pointer"}) {
    LogCapture log;
    EXPECT_EQ(Settings::Text(missing), "") << missing;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, missing)) << missing;
  }
}

TEST_F(SettingsTest, ABrokenFileIsOneErrorAndNoTexts) {
  // The JSON stops before the value.
  WriteAsset("settings.json", R"({"links": )");
  LogCapture log;
  EXPECT_EQ(Settings::Text("/links/chat"), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "settings.json"));
}

// rfind from position 0 can match only at the start, so an empty text fails too.
TEST(ShippedSettingsTest, EveryLinkIsHttps) {
  for (const char* link :
       {"/links/game1", "/links/game2", "/links/videoChannel", "/links/socialPage", "/links/chatInvite", "/share/text"})
    EXPECT_EQ(Settings::Text(link).rfind("https://", 0), 0u) << link;
}

}  // namespace
