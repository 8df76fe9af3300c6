#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The app's ad manager: interstitials, the banner and rewarded videos of the first ad service, and the
// second service's videos with a fall-back to the first. The first manager created survives scene loads;
// any later one destroys itself and does nothing more. Without ad services (--no-ads) it does nothing.
class ReklamTamEkran : public engine::Component {
 public:
  // After an unfilled interstitial request, the next one goes out this many seconds of game time later.
  static constexpr float kRetrySeconds = 3.0f;

  ReklamTamEkran();

  // The surviving manager; null when there is none.
  static ReklamTamEkran* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Reklam() { ShowInterstitialAd(); }
  void ShowInterstitialAd();
  void RequestInterstitialAd();
  void DestroyInterstitialAd();
  void RequestBannerAd();
  void DestroyBannerAd();
  void AltoVideoAd();
  void AltoRewardedAd();
  void RequestRewardAd();
  void ShowRewardAd();

  void HandleOnAdLoaded() {}
  void HandleOnAdOpening() {}
  void HandleOnAdRewarded() {}
  void HandleOnAdClosed();
  void HandleOnAdFailedToLoad();
  void HandleOnRewardedAdLoaded() { ShowRewardAd(); }
  void HandleOnRewardedAdClosed() { UnsubscribeReward(); }

  std::shared_ptr<engine::BannerAd> adBanner;
  std::shared_ptr<engine::FullScreenAd> adInterstitial;
  engine::FullScreenAd* adReward = nullptr;
  std::string idApp, idBanner, idInterstitial, idReward;
  std::string gameId;

 private:
  bool Active() const { return first_ != nullptr; }
  void ShowVideo(const char* placement);
  void UnsubscribeInterstitial();
  void UnsubscribeReward();

  static engine::Ref<engine::GameObject> instance_;
  // Both null for a duplicate and without ad services.
  engine::AdService* first_ = nullptr;
  engine::VideoAdService* second_ = nullptr;
  struct {
    int loaded = 0, opening = 0, closed = 0, failed = 0;
  } interstitialHandlers_;
  struct {
    int loaded = 0, rewarded = 0, closed = 0;
  } rewardHandlers_;
  bool rewardSubscribed_ = false;
};

}  // namespace game
