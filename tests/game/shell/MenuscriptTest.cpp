/*
 * Drives the menu by clicking its buttons and checks what follows: the active scene, the addresses
 * collected in opened_, or which of two canvas panels is shown. The two tests that swap the
 * settings call game::Menuscript directly instead, so they exercise the link handling without a
 * button.
 */
#include "ShellFixture.h"
#include "engine/core/Log.h"
#include "game/shell/Menuscript.h"

namespace {

class MenuscriptTest : public shell_test::ShellFixture {};

TEST_F(MenuscriptTest, EachWorldButtonLoadsItsBuildIndex) {
  for (int world = 1; world <= 4; ++world) {
    ClickButton("World" + std::to_string(world));
    EXPECT_EQ(Engine().ActiveScene().BuildIndex(), world);
    // The click has left the menu for the world's scene, so the menu must be opened again before
    // the next button can be found.
    OpenMenu();
  }
}

TEST_F(MenuscriptTest, EachLinkButtonOpensItsSetting) {
  struct Case {
    const char* button;
    const char* url;
  };
  for (const Case& c : {Case{"Game1", "https://g.example/one"}, Case{"Game2", "https://g.example/two"},
                        Case{"Youtubelink", "https://v.example/c?sub_confirmation=1"},
                        Case{"Facebooklink", "https://s.example/p"}, Case{"JoinDiscord", "https://c.example/i"}}) {
    // Emptied before the click, so that the comparison below proves this one click opened exactly
    // one address.
    opened_.clear();
    ClickButton(c.button);
    EXPECT_EQ(opened_, std::vector<std::string>{c.url}) << c.button;
  }
}

TEST_F(MenuscriptTest, TheChannelLinkAsksToSubscribeEvenWhenTheSettingLacksIt) {
  struct Case {
    const char* setting;
    const char* url;
  };
  // The separator depends on the setting: "?" when the address has no query yet, "&" when it has
  // one, so "c?t=2" becomes "c?t=2&sub_confirmation=1".
  for (const Case& c : {Case{"https://v.example/c", "https://v.example/c?sub_confirmation=1"},
                        Case{"https://v.example/c?t=2", "https://v.example/c?t=2&sub_confirmation=1"}}) {
    UseSettings(std::string(R"({"links": {"videoChannel": ")") + c.setting + R"("}})");
    opened_.clear();
    game::Menuscript().Youtubelink();
    EXPECT_EQ(opened_, std::vector<std::string>{c.url});
  }
}

TEST_F(MenuscriptTest, ALinkThatIsNotHttpsOrMissingIsNotOpenedAndIsReported) {
  for (const char* settings : {R"({"links": {"game1": "http://g.example/one"}})",
                               R"({"links": {"game1": "file:///etc/passwd"}})", R"({"links": {}})"}) {
    UseSettings(settings);
    opened_.clear();
    engine::LogCapture log;
    game::Menuscript().Game1();
    EXPECT_TRUE(opened_.empty()) << settings;
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << settings;
  }
}

TEST_F(MenuscriptTest, MoreGamesAndItsCloseButtonToggleSoExactlyOnePanelShows) {
  EXPECT_TRUE(Shown("Canvas/Ad"));
  EXPECT_FALSE(Shown("Canvas/More"));
  // The second round shows that closing restores the state the first round started from.
  for (int round = 0; round < 2; ++round) {
    ClickButton("Moregames");
    EXPECT_FALSE(Shown("Canvas/Ad"));
    EXPECT_TRUE(Shown("Canvas/More"));
    ClickButton("Moregames");  // a second press leaves it as it is
    EXPECT_FALSE(Shown("Canvas/Ad"));
    EXPECT_TRUE(Shown("Canvas/More"));
    ClickButton("X");
    EXPECT_TRUE(Shown("Canvas/Ad"));
    EXPECT_FALSE(Shown("Canvas/More"));
  }
}

}  // namespace
