#pragma once
#include <string>
#include <utility>

#include "engine/core/FieldTable.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/shell/NativeAdRequest.h"

namespace game {

// A native-ad panel of the menu: hidden until its ad arrives, then showing the ad's icon, ad-choices
// logo, headline, advertiser and call to action. Its ids are the settings under /ads/native/promo.
class Promo : public NativeAdRequest {
 public:
  Promo() : Promo("promo") {}

  engine::Ref<engine::GameObject> adNativePanel;
  engine::Ref<engine::UIImage> adIcon, adChoices;
  engine::Ref<engine::UIText> adHeadline, adCallToAction, adAdvertiser;

  static engine::FieldTable Fields();

  void Awake() override;

 protected:
  explicit Promo(std::string settings, bool quiet = false) : NativeAdRequest(std::move(settings), quiet) {}

  void Display(const engine::NativeAd& ad) override;
};

}  // namespace game
