/*
 * Fills a native-ad panel from a delivered ad and controls its visibility. Awake hides the panel;
 * Display copies the ad's pictures and texts into the linked elements and then shows it.
 */
#include "game/shell/Promo.h"

#include "engine/core/GameObject.h"

namespace game {

engine::FieldTable Promo::Fields() {
  return engine::FieldTable()
      .Add("adNativePanel", &Promo::adNativePanel)
      .Add("adIcon", &Promo::adIcon)
      .Add("adChoices", &Promo::adChoices)
      .Add("adHeadline", &Promo::adHeadline)
      .Add("adCallToAction", &Promo::adCallToAction)
      .Add("adAdvertiser", &Promo::adAdvertiser);
}

void Promo::Awake() {
  if (engine::GameObject* panel = adNativePanel.Get()) panel->SetActive(false);
}

void Promo::Display(const engine::NativeAd& ad) {
  if (engine::UIImage* icon = adIcon.Get()) icon->texture = ad.icon;
  if (engine::UIImage* choices = adChoices.Get()) choices->texture = ad.adChoicesLogo;
  if (engine::UIText* headline = adHeadline.Get()) headline->text = ad.headline;
  if (engine::UIText* advertiser = adAdvertiser.Get()) advertiser->text = ad.advertiser;
  if (engine::UIText* action = adCallToAction.Get()) action->text = ad.callToAction;
  // Activated last, once the content is in place. An element whose reference is empty is skipped
  // and the others are still updated.
  if (engine::GameObject* panel = adNativePanel.Get()) panel->SetActive(true);
}

}  // namespace game
