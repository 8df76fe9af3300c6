/*
 * Checks a native ad that takes the place of the normal canvas when its offer button is clicked.
 * The scene text wires the component to the button, the ad canvas and the elements inside its
 * panel, and the tests read visibility and texts back from those objects. One fixture runs on the
 * service of AdsFixture, where an ad arrives after some frames. The other puts FakeNativeAds in
 * its place, so that a test raises the loaded event itself and can look at the scene between the
 * handler and the next frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiRegistration.h"
#include "game/GameFixture.h"
#include "game/GameRegistration.h"
#include "game/shell/FakeNativeAds.h"
#include "support/AdsFixture.h"

namespace {
using engine::LogLevel;

constexpr const char* kSettings =
    R"({"ads": {"native": {"promoNativeFullscreen": {"appId": "app", "unitId": "unit"}}}})";

// The offer button on the normal canvas; the ad's panel on a canvas of its own, both hidden.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "PromoNativeFullscreen", "canvasgenel": "Canvas", "reklamiconu": "Canvas/Offer",
    "btnShowNative": "Canvas/Offer", "NativeIconimage": "Canvas/Offer/Icon", "canvasact": "AdCanvas",
    "nativeAdPanel": "AdCanvas/Panel", "adChoices": "AdCanvas/Panel/Choices", "adImage": "AdCanvas/Panel/Image",
    "adHeadline": "AdCanvas/Panel/Headline", "adBodyText": "AdCanvas/Panel/Body",
    "adAdvertiser": "AdCanvas/Panel/Advertiser", "adCallToAction": "AdCanvas/Panel/Action"}]},
  {"name": "Canvas", "components": [{"type": "UICanvas"}], "children": [
    {"name": "Offer", "components": [{"type": "UIButton", "text": "Ad", "anchor": "TopLeft", "target": "Ads",
      "operation": "OnShowNativeClicked"}], "children": [{"name": "Icon", "components": [{"type": "UIImage"}]}]}]},
  {"name": "AdCanvas", "active": false, "components": [{"type": "UICanvas"}], "children": [
    {"name": "Panel", "active": false, "components": [{"type": "UIPanel", "size": [400, 400]}], "children": [
      {"name": "Choices", "components": [{"type": "UIImage"}]},
      {"name": "Image", "components": [{"type": "UIImage"}]},
      {"name": "Headline", "components": [{"type": "UIText"}]},
      {"name": "Body", "components": [{"type": "UIText"}]},
      {"name": "Advertiser", "components": [{"type": "UIText"}]},
      {"name": "Action", "components": [{"type": "UIText"}]},
      {"name": "Close", "components": [{"type": "UIButton", "text": "Close", "anchor": "Bottom", "target": "Ads",
        "operation": "OnCloseNativeClicked"}]}]}]}]})";

// The path must exist in the active scene, because the result of the lookup is dereferenced
// without a check.
engine::GameObject& Find(const std::string& path) { return *engine::Engine::Instance().ActiveScene().Find(path); }
std::string Text(const std::string& name) {
  return Find("AdCanvas/Panel/" + name).GetComponent<engine::UIText>()->text;
}
// Reads the object's own flag and not that of its parents. After an ad has arrived the panel
// counts as shown although AdCanvas around it stays hidden until the offer is clicked.
bool Shown(const std::string& path) { return Find(path).ActiveSelf(); }

class PromoNativeFullscreenTest : public testing_support::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::RegisterUiComponents();
    game::RegisterGameComponents();
    WriteAsset("settings.json", kSettings);
    WriteAsset("scenes/Offer.json", kScene);
  }
  void Open() {
    ASSERT_TRUE(Engine().LoadSceneNow("Offer"));
    // The extra frame is for the layout: the ad arrives in one frame and its panel is filled in
    // the next.
    Step(kLoadFrames + 1);
  }
  bool Interactable() { return Find("Canvas/Offer").GetComponent<engine::UIButton>()->interactable; }
};

TEST_F(PromoNativeFullscreenTest, TheOfferOpensTheLoadedAdInPlaceOfTheNormalCanvasUntilItIsClosed) {
  // The service hands out its inventory from the front, so the first load of a test receives the
  // first entry.
  const engine::NativeAd expected = engine::LocalAds::Inventory().front();
  Open();
  ASSERT_TRUE(Shown("Canvas/Offer"));
  EXPECT_FALSE(Shown("AdCanvas"));
  EXPECT_EQ(Find("Canvas/Offer/Icon").GetComponent<engine::UIImage>()->texture, expected.images.front());
  ASSERT_TRUE(ClickButton("Ad"));
  EXPECT_FALSE(Shown("Canvas"));
  ASSERT_TRUE(Shown("AdCanvas/Panel"));
  // The offer is locked while its ad is open, and closing the ad has to unlock it again, or the
  // second click at the end would do nothing.
  EXPECT_FALSE(Interactable());
  EXPECT_EQ(Find("AdCanvas/Panel/Image").GetComponent<engine::UIImage>()->texture, expected.images.front());
  EXPECT_EQ(Find("AdCanvas/Panel/Choices").GetComponent<engine::UIImage>()->texture, expected.adChoicesLogo);
  EXPECT_EQ(Text("Headline"), expected.headline);
  EXPECT_EQ(Text("Body"), expected.body);
  EXPECT_EQ(Text("Advertiser"), expected.advertiser);
  EXPECT_EQ(Text("Action"), expected.callToAction);
  ASSERT_TRUE(ClickButton("Close"));
  EXPECT_TRUE(Shown("Canvas"));
  EXPECT_FALSE(Shown("AdCanvas"));
  EXPECT_TRUE(Interactable());
  EXPECT_TRUE(ClickButton("Ad")) << "it can be opened again";
  EXPECT_TRUE(Shown("AdCanvas"));
}

TEST_F(PromoNativeFullscreenTest, AnUnfilledLoadHidesTheOffer) {
  // Must be set before Open, which steps through the whole load; by the time it returns the
  // request has been answered.
  ads_->Config().noFill = true;
  engine::LogCapture log;
  Open();
  EXPECT_FALSE(Shown("Canvas/Offer"));
  EXPECT_FALSE(Shown("AdCanvas/Panel"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Native ad Failed to LoadNo fill"));
}

// Ads raised by hand: what the handler does, and what the next frame does.
class PromoNativeFullscreenHandlerTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterUiComponents();
    // The engine takes ownership and ads_ merely points at the module. It is added before the
    // scene loads, so that the component finds it when it asks for its ad.
    ads_ = Engine().AddModule(std::make_unique<shell_test::FakeNativeAds>());
    WriteAsset("settings.json", kSettings);
    WriteAsset("scenes/Offer.json", kScene);
    ASSERT_TRUE(Engine().LoadSceneNow("Offer"));
    Step();
    // One component in the scene makes one loader, which the test relies on to reach the right
    // event.
    ASSERT_EQ(ads_->loaders.size(), 1u);
  }
  shell_test::FakeNativeAds* ads_ = nullptr;
};

TEST_F(PromoNativeFullscreenHandlerTest, TheAdIsLaidOutTheFrameAfterItArrivesWithOrWithoutAPicture) {
  const auto picture = std::make_shared<engine::Texture>(1, 1, std::vector<engine::Color32>(1));
  // Both passes use the same ad except for its list of images, so any difference in what is shown
  // comes from that list.
  for (const bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture ? "with a picture" : "without any picture");
    ASSERT_TRUE(Engine().LoadSceneNow("Offer"));
    Step();
    engine::NativeAd ad{"Headline", "Body", "Advertiser", "Go", nullptr, picture, {}};
    if (withPicture) ad.images = {picture};
    // The second pass loads the scene again while the fake keeps its list of loaders, so the
    // newest one at the back belongs to the component now in the scene.
    ads_->loaders.back()->loaded.Raise(std::make_shared<const engine::NativeAd>(ad));
    EXPECT_TRUE(Shown("Canvas/Offer"));
    EXPECT_FALSE(Shown("AdCanvas/Panel")) << "nothing is laid out in the handler";
    // The texts wait for the next frame as well, not just the panel's visibility.
    EXPECT_EQ(Text("Headline"), "");
    Step();
    ASSERT_TRUE(Shown("AdCanvas/Panel"));
    EXPECT_EQ(Text("Headline"), "Headline");
    EXPECT_EQ(Shown("AdCanvas/Panel/Image"), withPicture) << "no empty picture element";
    EXPECT_EQ(Shown("Canvas/Offer/Icon"), withPicture);
    // A missing picture hides the two image elements but not the offer itself, so an ad made of
    // text alone can still be opened.
    EXPECT_TRUE(Shown("Canvas/Offer"));
  }
}

}  // namespace
