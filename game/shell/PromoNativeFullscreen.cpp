/*
 * Offers a native ad on a canvas of its own. A finished load shows reklamiconu and a failed one
 * hides it, while Display fills the ad's elements without switching canvases. OnShowNativeClicked
 * and OnCloseNativeClicked do the switch and undo each other; the latter also runs when the loader
 * reports the ad closed.
 */
#include "game/shell/PromoNativeFullscreen.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace game {
namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
// An ad without any picture shows no empty picture element.
void SetPicture(const engine::Ref<engine::UIImage>& image, const std::shared_ptr<engine::Texture>& picture) {
  if (engine::UIImage* i = image.Get()) {
    i->texture = picture;
    // The whole object is switched, so a later ad that does have a picture brings the element
    // back.
    i->gameObject().SetActive(picture != nullptr);
  }
}
void SetText(const engine::Ref<engine::UIText>& element, const std::string& text) {
  if (engine::UIText* t = element.Get()) t->text = text;
}
}  // namespace

engine::FieldTable PromoNativeFullscreen::Fields() {
  return engine::FieldTable()
      .Add("canvasgenel", &PromoNativeFullscreen::canvasgenel)
      .Add("reklamiconu", &PromoNativeFullscreen::reklamiconu)
      .Add("btnShowNative", &PromoNativeFullscreen::btnShowNative)
      .Add("NativeIconimage", &PromoNativeFullscreen::NativeIconimage)
      .Add("canvasact", &PromoNativeFullscreen::canvasact)
      .Add("nativeAdPanel", &PromoNativeFullscreen::nativeAdPanel)
      .Add("adChoices", &PromoNativeFullscreen::adChoices)
      .Add("adImage", &PromoNativeFullscreen::adImage)
      .Add("adHeadline", &PromoNativeFullscreen::adHeadline)
      .Add("adBodyText", &PromoNativeFullscreen::adBodyText)
      .Add("adAdvertiser", &PromoNativeFullscreen::adAdvertiser)
      .Add("adCallToAction", &PromoNativeFullscreen::adCallToAction)
      .AddOperation("OnShowNativeClicked", &PromoNativeFullscreen::OnShowNativeClicked)
      .AddOperation("OnCloseNativeClicked", &PromoNativeFullscreen::OnCloseNativeClicked);
}

void PromoNativeFullscreen::RequestNativeAd() {
  NativeAdRequest::RequestNativeAd();
  // The base request runs first because loader_ is read right after it; with no loader there is
  // nothing to listen to. Closing twice is harmless, as OnCloseNativeClicked sets fixed states
  // rather than toggling.
  if (loader_) loader_->closed.Add([this] { OnCloseNativeClicked(); });
}

void PromoNativeFullscreen::OnLoaded() { SetShown(reklamiconu, true); }

void PromoNativeFullscreen::OnFailed() { SetShown(reklamiconu, false); }

void PromoNativeFullscreen::Display(const engine::NativeAd& ad) {
  // Only the first image is used, for both picture elements: an ad with three images shows the
  // first one twice, and an ad with none passes null, which hides both.
  const std::shared_ptr<engine::Texture> picture = ad.images.empty() ? nullptr : ad.images.front();
  SetPicture(NativeIconimage, picture);
  SetPicture(adImage, picture);
  if (engine::UIImage* choices = adChoices.Get()) choices->texture = ad.adChoicesLogo;
  SetText(adHeadline, ad.headline);
  SetText(adBodyText, ad.body);
  SetText(adAdvertiser, ad.advertiser);
  SetText(adCallToAction, ad.callToAction);
  SetShown(nativeAdPanel, true);
}

void PromoNativeFullscreen::OnShowNativeClicked() {
  SetShown(canvasgenel, false);
  SetShown(canvasact, true);
  // Stays disabled while the ad's canvas is up; OnCloseNativeClicked is what enables it again.
  if (engine::UIButton* button = btnShowNative.Get()) button->interactable = false;
}

void PromoNativeFullscreen::OnCloseNativeClicked() {
  SetShown(canvasgenel, true);
  SetShown(canvasact, false);
  if (engine::UIButton* button = btnShowNative.Get()) button->interactable = true;
}

}  // namespace game
