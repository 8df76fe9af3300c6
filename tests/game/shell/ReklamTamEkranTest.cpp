/*
 * Checks the ad manager, which survives scene changes, together with the key and touch button that
 * lead from a world back to the menu. Two small scenes stand for the menu and a world; OpenMenu,
 * GoTo and TapKey move between them, and CloseAd waits out an ad and dismisses it. The tests judge
 * the manager by the service it talks to: what fills the screen, how many loads were requested and
 * how many handlers are subscribed. The last test runs the manager and the key without an ad
 * service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "game/GameFixture.h"
#include "game/GameRegistration.h"
#include "game/shell/ExitButton.h"
#include "game/shell/ReklamTamEkran.h"
#include "game/state/GameStateManager.h"
#include "support/AdsFixture.h"

namespace {
using engine::Key;
using engine::LogLevel;
using game::ReklamTamEkran;
using Showing = engine::LocalAds::Showing;

constexpr const char* kSettings = R"({"ads": {"appId": "app", "bannerUnit": "banner", "interstitialUnit": "inter",
  "rewardedUnit": "reward", "videoGameId": "game"}})";
// Turns the retry delay into frames at 60 a second, with two to spare because the cast drops any
// fraction. A delay of 5 seconds would give 302 frames.
constexpr int kRetryFrames = static_cast<int>(ReklamTamEkran::kRetrySeconds * 60) + 2;

// Counts the OnResume messages that reach its object. The count lives in the test rather than in
// the probe, because the probe's scene has been left by the time the test reads it.
class ResumeProbe : public engine::Component {
 public:
  explicit ResumeProbe(int& resumes) : resumes_(resumes) { Receive("OnResume", &ResumeProbe::OnResume); }
  void OnResume() { ++resumes_; }

 private:
  int& resumes_;
};

// The menu scene (build index 0) holds the ad manager, the world the pause system and the back-to-menu key.
class ReklamTamEkranTest : public testing_support::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The component types must be registered and the files written before OpenMenu loads a scene
    // by name.
    game::RegisterGameComponents();
    WriteAsset("settings.json", kSettings);
    WriteAsset("scenes/First.json", R"({"objects": [{"name": "Ads", "components": [{"type": "ReklamTamEkran"}]}]})");
    WriteAsset("scenes/Second.json",
               R"({"objects": [{"name": "Interface", "components": [{"type": "GameStateManager"}]},
                                                    {"name": "Exit", "components": [{"type": "ExitButton"}]}]})");
  }
  // The menu, until its manager has loaded what it asked for at start.
  ReklamTamEkran& OpenMenu(int frames = kLoadFrames + 1) {
    EXPECT_TRUE(Engine().LoadSceneNow("First"));
    Step(frames);
    // Asks for the instance instead of searching the scene: on a later visit the manager from the
    // first visit is still the one in charge, and the copy in the reloaded scene gives way to it.
    return *ReklamTamEkran::Instance();
  }
  void GoTo(const std::string& scene) {
    Engine().LoadScene(scene);
    // LoadScene is a request that the next frame carries out, unlike LoadSceneNow in OpenMenu.
    Step();
  }
  void TapKey(Key key) {
    // Press and release get a frame each, so the game sees the key go down and the key is up again
    // for the next tap.
    input_->KeyDown(key);
    Step();
    input_->KeyUp(key);
    Step();
  }
  void CloseAd() {
    // The Close button can be clicked once the countdown has run out, so the frames come first.
    Step(kCountdownFrames);
    ASSERT_TRUE(ClickButton("Close"));
  }
  int Managers() const {
    return static_cast<int>(engine::Engine::Instance().FindObjectsOfType<ReklamTamEkran>(true).size());
  }
};

TEST_F(ReklamTamEkranTest, PGoesBackToTheMenuUnpausedShowingAnInterstitialOnlyWhenOneHasLoaded) {
  struct Case {
    bool paused;
    bool loaded;
  };
  // Each case without a loaded ad follows a closed one, whose successor is still loading.
  for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "paused " << c.paused << ", loaded " << c.loaded);
    // In the cases without a loaded ad, the request went out when the previous ad closed. One
    // frame here, one in GoTo and the press that follows are too few for it to be answered, so P
    // finds the ad still loading.
    OpenMenu(c.loaded ? kLoadFrames + 1 : 1);
    GoTo("Second");
    ASSERT_EQ(Engine().ActiveScene().Name(), "Second");
    int resumes = 0;
    engine::Engine::Instance().ActiveScene().Find("Interface")->AddComponent<ResumeProbe>(resumes);
    if (c.paused) game::GameStateManager::SetPause(true);
    // Hidden on purpose, so that the check below proves that leaving the world brings the pointer
    // back.
    engine::Input::SetCursorVisible(false);
    TapKey(Key::P);
    EXPECT_EQ(Engine().ActiveScene().Name(), "First");
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // One resume message is expected whether or not the game was paused, so going back unpauses in
    // either case.
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(engine::Input::CursorVisible());
    EXPECT_FALSE(engine::Input::CursorLocked()) << "the menu has no pause system to free the pointer";
    EXPECT_EQ(ads_->FullScreen(), c.loaded ? Showing::Interstitial : Showing::Nothing);
    if (c.loaded) {
      CloseAd();
    } else {
      // Long enough for the pending ad to finish loading. That also leaves it ready for the next
      // case, which expects a loaded one.
      Step(kLoadFrames + 2);
      EXPECT_EQ(ads_->FullScreen(), Showing::Nothing) << "an early ask is not kept for later";
    }
  }
}

TEST_F(ReklamTamEkranTest, ThePhonesMenuButtonGoesBackToTheMenu) {
  engine::EngineOptions phone = Engine().Options();
  phone.phone = true;
  // This module is built from the phone options and supplies the on-screen pad; the touches below
  // go to it and not to the fixture's input_.
  auto* touch = Engine().AddModule(std::make_unique<engine::InputModule>(phone));
  OpenMenu();
  GoTo("Second");
  Step();
  const auto& buttons = touch->Pad().Buttons();
  // Found by the key it stands for, so the test does not depend on the button's label or place.
  const auto menu = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.key == Key::P; });
  ASSERT_NE(menu, buttons.end());
  const glm::vec4 rect = engine::TouchPad::Pixels(*menu, glm::vec2(engine::Screen::Width(), engine::Screen::Height()));
  // The rectangle is x, y, width and height with y counted from the top, while touches count from
  // the bottom, hence the flip. On a screen 720 high, a button at y 20 and 60 high has its centre
  // at 720 - (20 + 30) = 670.
  const glm::vec2 centre{rect.x + rect.z / 2, engine::Screen::Height() - (rect.y + rect.w / 2)};
  // Both phases use the same finger id with a frame between them, so they form one tap.
  touch->TouchEvent(1, engine::TouchPhase::Began, centre);
  Step();
  touch->TouchEvent(1, engine::TouchPhase::Ended, centre);
  Step();
  EXPECT_EQ(Engine().ActiveScene().Name(), "First");
  EXPECT_EQ(ads_->FullScreen(), Showing::Interstitial);
}

TEST_F(ReklamTamEkranTest, AfterAnInterstitialClosesTheNextOneLoadsAtOnce) {
  ReklamTamEkran& manager = OpenMenu();
  // Taken after the requests made at start, so the difference below counts just what closing the
  // ad causes.
  const int requests = ads_->LoadRequests();
  manager.Reklam();
  ASSERT_EQ(ads_->FullScreen(), Showing::Interstitial);
  CloseAd();
  EXPECT_EQ(ads_->LoadRequests(), requests + 1);
  Step(kLoadFrames);
  manager.Reklam();
  EXPECT_EQ(ads_->FullScreen(), Showing::Interstitial);
}

// Without a new request after a failed load, no interstitial would ever show again.
TEST_F(ReklamTamEkranTest, AnUnfilledInterstitialIsAskedForAgainShortlyAfter) {
  ads_->Config().noFill = true;
  ReklamTamEkran& manager = OpenMenu();
  const int requests = ads_->LoadRequests();
  // Filling is switched back on after the first load has failed and before the retry is due, so
  // the second request succeeds.
  ads_->Config().noFill = false;
  Step(kRetryFrames);
  EXPECT_EQ(ads_->LoadRequests(), requests + 1);
  Step(kLoadFrames);
  manager.Reklam();
  EXPECT_EQ(ads_->FullScreen(), Showing::Interstitial);
}

TEST_F(ReklamTamEkranTest, WithoutASecondServiceVideoTheFirstServiceStepsIn) {
  ads_->Config().noFill = true;  // the second service's placements never fill
  ReklamTamEkran& manager = OpenMenu();
  // The interstitial recovers through its retry during the next frames, while the "video"
  // placement stays empty, as the assertion below confirms. That leaves the first service as the
  // one able to show something.
  ads_->Config().noFill = false;
  Step(kRetryFrames + kLoadFrames);
  ASSERT_FALSE(ads_->IsReady("video"));

  manager.AltoVideoAd();
  EXPECT_EQ(ads_->FullScreen(), Showing::Interstitial);
  CloseAd();

  // Unlike the interstitial, the rewarded video is not loaded in advance. The call starts the
  // load, and the loaded event shows the ad.
  manager.AltoRewardedAd();
  EXPECT_EQ(ads_->FullScreen(), Showing::Nothing) << "the rewarded video is loading";
  Step(kLoadFrames);
  EXPECT_EQ(ads_->FullScreen(), Showing::RewardedVideo) << "shown as soon as it has loaded";
}

TEST_F(ReklamTamEkranTest, RepeatedRewardRequestsSubscribeOnce) {
  ReklamTamEkran& manager = OpenMenu();
  engine::FullScreenAd& video = ads_->RewardedVideo();
  manager.RequestRewardAd();
  // The second request arrives while the first is still loading and must not add its handlers
  // again, or one loaded event would be handled twice.
  manager.RequestRewardAd();
  EXPECT_EQ(video.loaded.Count(), 1);
  EXPECT_EQ(video.closed.Count(), 1);
  Step(kLoadFrames);
  EXPECT_EQ(ads_->FullScreen(), Showing::RewardedVideo);
  CloseAd();
  EXPECT_EQ(video.loaded.Count(), 0) << "closing lets go of the handlers";
  manager.RequestRewardAd();
  Step(kLoadFrames);
  EXPECT_EQ(ads_->FullScreen(), Showing::RewardedVideo) << "a later request shows again";
}

TEST_F(ReklamTamEkranTest, TheSecondServiceResultIsLoggedAtItsLevel) {
  struct Case {
    const char* name;
    LogLevel level;
    const char* message;
  };
  // The cases share one manager and run in this order, so each has to leave the screen free for
  // the next.
  for (const Case& c : {Case{"failed", LogLevel::Error, "Video failed to show"},
                        Case{"skipped", LogLevel::Warning, "Video was skipped - Do NOT reward the player"},
                        Case{"finished", LogLevel::Info, "Video completed - Offer a reward to the player"}}) {
    SCOPED_TRACE(c.name);
    ReklamTamEkran& manager = OpenMenu();
    engine::LogCapture log;
    const std::string name = c.name;
    if (name == "failed") {
      // The interstitial is closed at the end of this branch, after the video has been refused, so
      // that the next case can show its own ad.
      manager.Reklam();  // the screen is taken, so the video cannot show
      manager.AltoRewardedAd();
      Step();
      CloseAd();
    } else if (name == "skipped") {
      // After a single frame the video still offers Skip. The finished case lets CloseAd run the
      // countdown to its end instead, which is what makes it count as completed.
      manager.AltoVideoAd();
      Step();
      ASSERT_TRUE(ClickButton("Skip"));
    } else {
      manager.AltoRewardedAd();
      CloseAd();
    }
    // Keeps just the result lines, with their levels. Comparing the whole list also catches a
    // result that is reported twice.
    std::vector<std::pair<LogLevel, std::string>> results;
    for (const auto& e : log.Entries())
      if (e.message.starts_with("Video ")) results.emplace_back(e.level, e.message);
    EXPECT_EQ(results, (std::vector<std::pair<LogLevel, std::string>>{{c.level, c.message}}));
  }
}

// A duplicate used to start, ask for ads of its own, and be there for lookups until the frame ended.
TEST_F(ReklamTamEkranTest, OneManagerServesTheWholeRun) {
  ReklamTamEkran& first = OpenMenu();
  const int requests = ads_->LoadRequests();
  for (int trip = 0; trip < 2; ++trip) {
    GoTo("Second");
    // The exit button of a freshly loaded world must find the surviving manager, since that is how
    // P can still lead to an ad on a second trip.
    EXPECT_EQ(engine::Engine::Instance().FindObjectOfType<game::ExitButton>()->reklamcagir.Get(), &first);
    GoTo("First");
    EXPECT_EQ(ReklamTamEkran::Instance(), &first) << "already in the frame the duplicate arrives";
    Step();
    // Counted one frame later, when the duplicate object is gone as well and not merely passed
    // over by Instance.
    EXPECT_EQ(Managers(), 1);
  }
  // Gives the duplicates the time of a full load before the requests are compared.
  Step(kLoadFrames);
  EXPECT_EQ(ads_->LoadRequests(), requests) << "the duplicates asked for nothing";
}

TEST_F(ReklamTamEkranTest, TheBannerComesAndGoesOnRequest) {
  ReklamTamEkran& manager = OpenMenu();
  manager.RequestBannerAd();
  // The banner appears by itself once loaded, with no separate call to show it, whereas removing
  // it takes effect without a further frame.
  Step(kLoadFrames);
  EXPECT_TRUE(ads_->BannerShown());
  manager.DestroyBannerAd();
  EXPECT_FALSE(ads_->BannerShown());
}

// --no-ads: no ad services at all.
class NoAdsTest : public game_test::GameFixture {};

// The manager's calls must do nothing harmful when there is no service behind them. The world here
// also lacks the pause system, so the exit key has to work without that too.
TEST_F(NoAdsTest, WithoutAdServicesTheManagerIsQuietAndPStillLeads) {
  WriteAsset("settings.json", kSettings);
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "Ads", "components": [{"type": "ReklamTamEkran"}]}]})");
  WriteAsset("scenes/Second.json", R"({"objects": [{"name": "Exit", "components": [{"type": "ExitButton"}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  Step();
  ReklamTamEkran& manager = *ReklamTamEkran::Instance();
  manager.Reklam();
  manager.AltoVideoAd();
  manager.AltoRewardedAd();
  manager.RequestBannerAd();
  // None of the calls above may leave an ad object behind.
  EXPECT_FALSE(manager.adInterstitial || manager.adBanner || manager.adReward);
  Engine().LoadScene("Second");
  Step();
  TapKey(Key::P);
  EXPECT_EQ(Engine().ActiveScene().Name(), "First");
}

}  // namespace
