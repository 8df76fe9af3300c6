/*
 * Drives the local ad provider frame by frame and checks when ads load, show, close and report
 * back. Requests are answered after kLoadFrames steps, and interstitials and rewarded videos can
 * be closed after kCountdownFrames, so tests step by these constants and then look at the events,
 * the painted buttons or FullScreen(). The fixture's handlers add events to one shared list, which
 * shows their order as well. Handlers must be attached before the step that brings the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/LocalAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gfx/Texture.h"
#include "support/AdsFixture.h"
#include "support/GuiProbe.h"

namespace {
using engine::LocalAds;
using engine::VideoAdService;
using Showing = engine::LocalAds::Showing;

class LocalAdsTest : public testing_support::AdsFixture {
 protected:
  // Every event of an ad, in the order it arrived.
  std::vector<std::string> Record(engine::FullScreenAd& ad) {
    // The handlers append to the fixture's events_ and not to a list per ad, so events from
    // several recorded ads end up in one sequence.
    ad.loaded.Add([this] { events_.push_back("loaded"); });
    ad.opening.Add([this] { events_.push_back("opening"); });
    ad.rewarded.Add([this] { events_.push_back("rewarded"); });
    ad.closed.Add([this] { events_.push_back("closed"); });
    ad.failed.Add([this](const std::string& message) { events_.push_back("failed: " + message); });
    return events_;
  }
  std::shared_ptr<engine::FullScreenAd> LoadedInterstitial() {
    auto ad = ads_->CreateInterstitial();
    // Recording comes before Load so the loaded event is in events_. The caller must keep the
    // returned pointer, since a dropped ad gets no more answers.
    Record(*ad);
    ad->Load("unit");
    Step(kLoadFrames);
    return ad;
  }
  std::vector<std::string> events_;
};

TEST_F(LocalAdsTest, ALoadIsAnsweredOnTheFrameItsDelayEndsFilledOrNotAsConfigured) {
  struct Case {
    float fillRate;
    bool noFill;
    const char* answer;
  };
  // noFill wins over a fill rate of 1, and a rate of 0 fails with the same message.
  for (const Case& c :
       {Case{1.0f, false, "loaded"}, Case{1.0f, true, "failed: No fill"}, Case{0.0f, false, "failed: No fill"}}) {
    events_.clear();
    ads_->Config().fillRate = c.fillRate;
    ads_->Config().noFill = c.noFill;
    auto ad = ads_->CreateInterstitial();
    Record(*ad);
    ad->Load("unit");
    Step(kLoadFrames - 1);
    EXPECT_TRUE(events_.empty()) << c.answer;
    Step();
    EXPECT_EQ(events_, std::vector<std::string>{c.answer});
    EXPECT_EQ(ad->IsLoaded(), std::string(c.answer) == "loaded");
  }
}

TEST_F(LocalAdsTest, FillDecisionsRepeatUnderTheSameSeed) {
  const auto fills = [this] {
    // Seeding inside the lambda starts both runs from the same random state; seeding once would
    // let the second go on from where the first stopped.
    engine::Random::Seed(42);
    ads_->Config().fillRate = 0.5f;
    std::vector<std::shared_ptr<engine::FullScreenAd>> requests;
    for (int i = 0; i < 24; ++i) {
      // The vector keeps the ads alive, as a request whose ad is gone isn't answered.
      requests.push_back(ads_->CreateInterstitial());
      requests.back()->Load("unit");
    }
    Step(kLoadFrames);
    std::string pattern;
    for (const auto& ad : requests) pattern += ad->IsLoaded() ? 'x' : '.';
    return pattern;
  };
  const std::string first = fills();
  EXPECT_EQ(fills(), first);
  // At a rate of 0.5 the 24 requests should give both outcomes; without this check, a pattern of
  // one sign would also repeat and prove nothing about the seed.
  EXPECT_NE(first.find('x'), std::string::npos) << first;
  EXPECT_NE(first.find('.'), std::string::npos) << first;
}

TEST_F(LocalAdsTest, AnInterstitialCoversTheScreenAndClosesOnlyAfterItsCountdown) {
  auto unloaded = ads_->CreateInterstitial();
  unloaded->Show();
  Step();
  EXPECT_EQ(ads_->FullScreen(), Showing::Nothing) << "an ad still loading shows nothing";

  auto ad = LoadedInterstitial();
  ad->Show();
  EXPECT_EQ(ads_->FullScreen(), Showing::Interstitial);
  EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_FALSE(Painted("Close")) << "no way out during the countdown";
  EXPECT_FALSE(Painted("Skip"));
  Step(kCountdownFrames);
  ASSERT_TRUE(ClickButton("Close"));
  EXPECT_EQ(ads_->FullScreen(), Showing::Nothing);
  EXPECT_EQ(events_.back(), "closed");
}

TEST_F(LocalAdsTest, TheGameBehindAFullScreenAdGetsNoClicks) {
  int clicks = 0;
  engine::GameObject::Create("Behind").AddComponent<testing_support::GuiProbe>([&] {
    if (engine::Gui::Button({0, 0, 1280, 720}, "Behind")) ++clicks;
  });
  const auto clickBackdrop = [this] {
    input_->MouseMove({60, 60});
    input_->MouseButton(0, true);
    Step();
    input_->MouseButton(0, false);
    Step();
  };
  clickBackdrop();
  ASSERT_EQ(clicks, 1) << "the probe takes clicks while no ad shows";
  auto ad = LoadedInterstitial();
  ad->Show();
  Step();
  clickBackdrop();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LocalAdsTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  engine::FullScreenAd& video = ads_->RewardedVideo();
  Record(video);
  video.Load("unit");
  Step(kLoadFrames);
  video.Show();
  EXPECT_EQ(ads_->FullScreen(), Showing::RewardedVideo);
  EXPECT_FALSE(Painted("Skip")) << "a rewarded video cannot be skipped";
  Step(kCountdownFrames);
  ASSERT_TRUE(ClickButton("Close"));
  // The reward comes before closed, so a listener to closed can already know whether it was
  // earned.
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "rewarded", "closed"}));
}

TEST_F(LocalAdsTest, TheVideoServiceAnswersFailedSkippedOrFinished) {
  std::vector<VideoAdService::ShowResult> results;
  const auto record = [&](VideoAdService::ShowResult r) { results.push_back(r); };
  // Before Initialize the placement isn't ready, and Show still answers, with Failed, rather than
  // dropping the callback.
  EXPECT_FALSE(ads_->IsReady("video"));
  ads_->Show("video", record);
  Step();
  EXPECT_EQ(results, std::vector{VideoAdService::ShowResult::Failed}) << "not ready yet";

  // Initialize starts the loads itself: both placements are ready after the delay with no Load
  // call.
  ads_->Initialize("game", true);
  Step(kLoadFrames);
  ASSERT_TRUE(ads_->IsReady("video"));
  ASSERT_TRUE(ads_->IsReady("rewardedVideo"));
  ads_->Show("video", record);
  EXPECT_FALSE(ads_->IsReady("video"));
  Step();
  ASSERT_TRUE(ClickButton("Skip")) << "a plain video can be skipped at once";
  EXPECT_EQ(results.back(), VideoAdService::ShowResult::Skipped);

  // The rewarded placement is still ready, because showing the plain video used up just that one.
  ads_->Show("rewardedVideo", record);
  Step();
  EXPECT_FALSE(Painted("Skip"));
  Step(kCountdownFrames);
  ASSERT_TRUE(ClickButton("Close"));
  EXPECT_EQ(results.back(), VideoAdService::ShowResult::Finished);
  Step(kLoadFrames);
  EXPECT_TRUE(ads_->IsReady("video")) << "a shown placement loads again";
}

TEST_F(LocalAdsTest, ABannerShowsOnceLoadedAndGoesWithItsLastOwner) {
  auto banner = ads_->CreateBanner("unit");
  banner->Load();
  Step(kLoadFrames - 1);
  EXPECT_FALSE(ads_->BannerShown());
  Step();
  EXPECT_TRUE(ads_->BannerShown());
  // Dropping the last shared pointer takes the banner down at once, with no Step.
  banner.reset();
  EXPECT_FALSE(ads_->BannerShown());
}

TEST_F(LocalAdsTest, ANativeAdArrivesWithItsTextsAndPictures) {
  auto loader = ads_->CreateNativeLoader("unit");
  std::shared_ptr<const engine::NativeAd> ad;
  loader->loaded.Add([&](std::shared_ptr<const engine::NativeAd> received) { ad = std::move(received); });
  loader->Load();
  Step(kLoadFrames);
  ASSERT_TRUE(ad);
  for (const std::string* text : {&ad->headline, &ad->body, &ad->advertiser, &ad->callToAction})
    EXPECT_FALSE(text->empty());
  ASSERT_TRUE(ad->icon && ad->adChoicesLogo);
  ASSERT_EQ(ad->images.size(), 1u);
  ASSERT_TRUE(ad->images[0]);
  // Cross-multiplying keeps the ratio test in whole numbers, so no rounding can hide a wrong size.
  EXPECT_EQ(ad->images[0]->Width() * 9, ad->images[0]->Height() * 16) << "16:9";

  std::string failure;
  ads_->Config().noFill = true;
  loader->failed.Add([&](const std::string& message) { failure = message; });
  loader->Load();
  Step(kLoadFrames);
  EXPECT_EQ(failure, "No fill");
}

TEST_F(LocalAdsTest, NoAnswerReachesAnAdThrownAway) {
  auto ad = ads_->CreateInterstitial();
  Record(*ad);
  ad->Load("unit");
  // The handlers capture the fixture and not the ad, so this reset drops the last reference the
  // test holds, while events_ lives on to show any stray call.
  ad.reset();
  Step(kLoadFrames);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
