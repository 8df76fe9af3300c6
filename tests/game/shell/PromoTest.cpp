/*
 * Runs several native-ad components through one shared panel scene and compares the panel with the
 * ad the service handed out. The kinds differ in their unit id and in whether they log the result
 * of a load, and a table holds both expectations. Open writes the scene for one type and loads it
 * without stepping a frame, so a test can check the hidden panel first and then step past the
 * load. Every type in the table must be reachable as game::Promo, since Open fetches the component
 * by that type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameRegistration.h"
#include "game/shell/Promo.h"
#include "support/AdsFixture.h"

namespace {
constexpr const char* kSettings = R"({"ads": {"native": {
  "promo": {"appId": "a1", "unitId": "u1"}, "promoExitGame": {"appId": "a2", "unitId": "u2"},
  "promoMoregame": {"appId": "a3", "unitId": "u3"}, "promoTest": {"appId": "a4", "unitId": "u4"}}}})";

// The type goes into the scene text, the unit is the id expected in idNative after the load, and
// logs says whether a "Native ad" line is expected at all.
struct Kind {
  const char* type;
  const char* unit;
  bool logs;
};
constexpr Kind kKinds[] = {
    {"Promo", "u1", true}, {"PromoExitGame", "u2", true}, {"PromoMoregame", "u3", true}, {"PromoTest", "u4", false}};

// What the panels said, apart from the service's own messages.
std::vector<std::string> NativeAdLines(const engine::LogCapture& log) {
  // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
  // test: a message with "Native ad" further inside is left out.
  std::vector<std::string> lines;
  for (const auto& entry : log.Entries())
    if (entry.message.rfind("Native ad", 0) == 0) lines.push_back(entry.message);
  return lines;
}

// A scene with one native-ad component of the given type and its panel.
class PromoPanelTest : public testing_support::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::RegisterUiComponents();
    game::RegisterGameComponents();
    WriteAsset("settings.json", kSettings);
  }
  // The same scene file is rewritten for each type, with the type name spliced into the component
  // entry. The panel is left active in the text, so hiding it is up to the component.
  game::Promo& Open(const std::string& type) {
    WriteAsset("scenes/Panel.json", R"({"objects": [
      {"name": "Ads", "components": [{"type": ")" +
                                        type + R"(", "adNativePanel": "Canvas/Panel",
        "adIcon": "Canvas/Panel/Icon", "adChoices": "Canvas/Panel/Choices", "adHeadline": "Canvas/Panel/Headline",
        "adCallToAction": "Canvas/Panel/Action", "adAdvertiser": "Canvas/Panel/Advertiser"}]},
      {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UIPanel"}], "children": [
          {"name": "Icon", "components": [{"type": "UIImage"}]},
          {"name": "Choices", "components": [{"type": "UIImage"}]},
          {"name": "Headline", "components": [{"type": "UIText"}]},
          {"name": "Action", "components": [{"type": "UIText"}]},
          {"name": "Advertiser", "components": [{"type": "UIText"}]}]}]}]})");
    EXPECT_TRUE(Engine().LoadSceneNow("Panel"));
    return *Engine().ActiveScene().Find("Ads")->GetComponent<game::Promo>();
  }
  engine::GameObject& Find(const std::string& path) { return *Engine().ActiveScene().Find(path); }
  std::string Text(const std::string& name) {
    return Find("Canvas/Panel/" + name).GetComponent<engine::UIText>()->text;
  }
};

TEST_F(PromoPanelTest, EachPanelShowsTheAdItLoadedWithItsOwnUnit) {
  const std::vector<engine::NativeAd> inventory = engine::LocalAds::Inventory();
  // Counts across all kinds because the service carries on through the scene loads. The index
  // wraps when there are fewer ads than kinds: with three ads the fourth kind would get 3 % 3 = 0,
  // the first ad again.
  size_t next = 0;  // the service hands out its inventory in turn
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    const engine::NativeAd& expected = inventory[next++ % inventory.size()];
    // Capturing begins before the scene loads, so messages from the component's start are
    // included.
    engine::LogCapture log;
    game::Promo& promo = Open(kind.type);
    // No frame has been stepped since the load, so the component must have hidden the panel while
    // the scene was loading.
    EXPECT_FALSE(Find("Canvas/Panel").ActiveSelf()) << "hidden from the start";
    Step(AdsFixture::kLoadFrames + 1);
    EXPECT_EQ(promo.idNative, kind.unit);
    ASSERT_TRUE(Find("Canvas/Panel").ActiveSelf());
    EXPECT_EQ(Text("Headline"), expected.headline);
    EXPECT_EQ(Text("Advertiser"), expected.advertiser);
    EXPECT_EQ(Text("Action"), expected.callToAction);
    EXPECT_EQ(Find("Canvas/Panel/Icon").GetComponent<engine::UIImage>()->texture, expected.icon);
    EXPECT_EQ(Find("Canvas/Panel/Choices").GetComponent<engine::UIImage>()->texture, expected.adChoicesLogo);
    // Compares the whole list, so a repeated success line or an additional failure line fails the
    // test too.
    EXPECT_EQ(NativeAdLines(log),
              kind.logs ? std::vector<std::string>{"Native ad Succeeded to Load"} : std::vector<std::string>{});
  }
}

TEST_F(PromoPanelTest, AnUnfilledLoadLeavesThePanelHidden) {
  ads_->Config().noFill = true;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    engine::LogCapture log;
    Open(kind.type);
    // One frame more than the filled case waits, so a panel that came up late would still be
    // noticed.
    Step(AdsFixture::kLoadFrames + 2);
    EXPECT_FALSE(Find("Canvas/Panel").ActiveSelf());
    EXPECT_EQ(NativeAdLines(log),
              kind.logs ? std::vector<std::string>{"Native ad Failed to LoadNo fill"} : std::vector<std::string>{});
  }
}

}  // namespace
