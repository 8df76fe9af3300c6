#pragma once
#include "engine/core/FieldTable.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/shell/NativeAdRequest.h"

namespace game {

// A button offering a full-screen native ad, shown once the ad has arrived; pressed, it swaps the normal
// canvas for the ad's canvas until the ad is closed. Ids under /ads/native/promoNativeFullscreen.
class PromoNativeFullscreen : public NativeAdRequest {
 public:
  PromoNativeFullscreen() : NativeAdRequest("promoNativeFullscreen") {}

  engine::Ref<engine::GameObject> canvasgenel, reklamiconu;
  engine::Ref<engine::UIButton> btnShowNative;
  engine::Ref<engine::UIImage> NativeIconimage;
  engine::Ref<engine::GameObject> canvasact, nativeAdPanel;
  engine::Ref<engine::UIImage> adChoices, adImage;
  engine::Ref<engine::UIText> adHeadline, adBodyText, adAdvertiser, adCallToAction;

  static engine::FieldTable Fields();

  void RequestNativeAd() override;
  void OnShowNativeClicked();
  void OnCloseNativeClicked();

 protected:
  void Display(const engine::NativeAd& ad) override;
  void OnLoaded() override;
  void OnFailed() override;
};

}  // namespace game
