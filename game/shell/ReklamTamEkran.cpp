/*
 * Keeps one ad manager alive across scenes and drives ads from two services. Awake claims the
 * single instance and fetches the services; Start then reads the ids, initializes the first
 * service and requests an interstitial. Closing an interstitial requests the next at once, and a
 * failed load retries after kRetrySeconds. A rewarded video of the first service is shown as soon
 * as it reports loaded. AltoVideoAd and AltoRewardedAd prefer the second service and turn to the
 * first when it has nothing ready.
 */
#include "game/shell/ReklamTamEkran.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace game {
namespace {
using engine::VideoAdService;

void LogResult(VideoAdService::ShowResult result) {
  switch (result) {
    case VideoAdService::ShowResult::Failed:
      engine::Log::Error("Video failed to show");
      break;
    case VideoAdService::ShowResult::Skipped:
      engine::Log::Warning("Video was skipped - Do NOT reward the player");
      break;
    case VideoAdService::ShowResult::Finished:
      engine::Log::Info("Video completed - Offer a reward to the player");
      break;
  }
}
}  // namespace

engine::Ref<engine::GameObject> ReklamTamEkran::instance_;

ReklamTamEkran::ReklamTamEkran() : gameId(engine::Settings::Text("/ads/videoGameId")) {}

ReklamTamEkran* ReklamTamEkran::Instance() {
  engine::GameObject* object = instance_.Get();
  return object ? object->GetComponent<ReklamTamEkran>() : nullptr;
}

void ReklamTamEkran::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The early return leaves first_ and second_ null, which keeps Active() false in the duplicate's
  // Start and requests.
  if (instance_ && instance_.Get() != &gameObject()) {
    engine::Destroy(gameObject());  // gone at the end of the frame; without services it does nothing until then
    return;
  }
  instance_ = &gameObject();
  const engine::Engine& engine = engine::Engine::Instance();
  first_ = engine.GetModule<engine::AdService>();
  second_ = engine.GetModule<VideoAdService>();
  if (second_ && second_->IsSupported()) second_->Initialize(gameId, true);
}

void ReklamTamEkran::Start() {
  if (!Active()) return;
  idApp = engine::Settings::Text("/ads/appId");
  idBanner = engine::Settings::Text("/ads/bannerUnit");
  idInterstitial = engine::Settings::Text("/ads/interstitialUnit");
  idReward = engine::Settings::Text("/ads/rewardedUnit");
  // The service is initialized before anything is requested from it, and the ids are read before
  // either call uses them.
  first_->Initialize(idApp);
  RequestInterstitialAd();
}

// The handlers capture this, so they are removed before the manager goes; the rewarded-video
// object belongs to the service and is only unsubscribed from.
void ReklamTamEkran::OnDestroy() {
  DestroyBannerAd();
  DestroyInterstitialAd();
  UnsubscribeReward();
  // A duplicate passes through here too and must not clear the survivor's reference.
  if (instance_.Get() == &gameObject()) instance_ = nullptr;
}

void ReklamTamEkran::ShowInterstitialAd() {
  if (Active() && adInterstitial && adInterstitial->IsLoaded()) adInterstitial->Show();
}

void ReklamTamEkran::RequestInterstitialAd() {
  if (!Active()) return;
  // Drops the previous ad together with its handlers, so one interstitial is held at a time.
  DestroyInterstitialAd();
  adInterstitial = first_->CreateInterstitial();
  adInterstitial->Load(idInterstitial);
  // Add returns the numbers that UnsubscribeInterstitial needs for removal. They are stored by
  // position, so the order here must match the struct's fields: loaded, opening, closed, failed.
  interstitialHandlers_ = {adInterstitial->loaded.Add([this] { HandleOnAdLoaded(); }),
                           adInterstitial->opening.Add([this] { HandleOnAdOpening(); }),
                           adInterstitial->closed.Add([this] { HandleOnAdClosed(); }),
                           adInterstitial->failed.Add([this](const std::string&) { HandleOnAdFailedToLoad(); })};
}

void ReklamTamEkran::UnsubscribeInterstitial() {
  if (!adInterstitial) return;
  adInterstitial->loaded.Remove(interstitialHandlers_.loaded);
  adInterstitial->opening.Remove(interstitialHandlers_.opening);
  adInterstitial->closed.Remove(interstitialHandlers_.closed);
  adInterstitial->failed.Remove(interstitialHandlers_.failed);
}

void ReklamTamEkran::DestroyInterstitialAd() {
  UnsubscribeInterstitial();
  adInterstitial.reset();
}

void ReklamTamEkran::HandleOnAdClosed() { RequestInterstitialAd(); }

// Without another request no interstitial would ever load again.
void ReklamTamEkran::HandleOnAdFailedToLoad() {
  Invoke([this] { RequestInterstitialAd(); }, kRetrySeconds);
}

void ReklamTamEkran::RequestBannerAd() {
  if (!Active()) return;
  DestroyBannerAd();
  adBanner = first_->CreateBanner(idBanner);
  adBanner->Load();
}

void ReklamTamEkran::DestroyBannerAd() { adBanner.reset(); }

// second_ is used unchecked: call this only after second_ was found non-null and ready, as both
// callers do.
void ReklamTamEkran::ShowVideo(const char* placement) { second_->Show(placement, LogResult); }

void ReklamTamEkran::AltoVideoAd() {
  if (second_ && second_->IsReady("video"))
    ShowVideo("video");
  else
    ShowInterstitialAd();
}

// The fall-back here loads first and shows later, through HandleOnRewardedAdLoaded, whereas
// AltoVideoAd falls back to an interstitial that must already be loaded.
void ReklamTamEkran::AltoRewardedAd() {
  if (second_ && second_->IsReady("rewardedVideo"))
    ShowVideo("rewardedVideo");
  else
    RequestRewardAd();
}

void ReklamTamEkran::RequestRewardAd() {
  if (!Active()) return;
  adReward = &first_->RewardedVideo();
  adReward->Load(idReward);
  // The rewarded-video object is the service's own: handlers added on every request would pile up.
  if (rewardSubscribed_) return;
  // UnsubscribeReward clears this when the video closes, so the next request subscribes again.
  rewardSubscribed_ = true;
  rewardHandlers_ = {adReward->loaded.Add([this] { HandleOnRewardedAdLoaded(); }),
                     adReward->rewarded.Add([this] { HandleOnAdRewarded(); }),
                     adReward->closed.Add([this] { HandleOnRewardedAdClosed(); })};
}

void ReklamTamEkran::ShowRewardAd() {
  if (Active() && adReward && adReward->IsLoaded()) adReward->Show();
}

void ReklamTamEkran::UnsubscribeReward() {
  // The flag also protects adReward, which is null until the first request, and makes the call
  // from OnDestroy do nothing after a close has already unsubscribed.
  if (!rewardSubscribed_) return;
  rewardSubscribed_ = false;
  adReward->loaded.Remove(rewardHandlers_.loaded);
  adReward->rewarded.Remove(rewardHandlers_.rewarded);
  adReward->closed.Remove(rewardHandlers_.closed);
}

}  // namespace game
