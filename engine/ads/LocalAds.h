#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"

namespace engine {

struct LocalAdsConfig {
  int loadFrames = 90;            // frames from a load request to its answer
  float fillRate = 1.0f;          // share of requests answered with an ad; the draws come from Random
  bool noFill = false;            // every request goes unanswered by an ad
  float countdownSeconds = 5.0f;  // of real time, before a full-screen ad can be closed
};

// Both ad services, played locally: requests are answered after a number of frames, filled or not as
// the configuration and the global random generator decide, so a run under --seed is repeatable.
// Full-screen ads draw over everything as a GUI overlay with a countdown and a close button (a video
// of placement "video" can be skipped at once); banners sit at the bottom edge. Every event reaches its
// handlers at the beginning of a later frame, on the main thread. Add it once the GUI module is in place;
// it lives as long as the engine.
class LocalAds : public EngineModule, public AdService, public VideoAdService {
 public:
  explicit LocalAds(LocalAdsConfig config = {});
  ~LocalAds() override;

  void BeginFrame() override;

  void Initialize(const std::string& appId) override;
  std::shared_ptr<FullScreenAd> CreateInterstitial() override;
  FullScreenAd& RewardedVideo() override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
  std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& unitId) override;

  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

  LocalAdsConfig& Config() { return config_; }
  // What the player sees and what was asked, for drivers and checks.
  enum class Showing { Nothing, Interstitial, RewardedVideo, Video };
  Showing FullScreen() const;
  bool BannerShown() const;
  int LoadRequests() const { return loadRequests_; }

  // The local inventory of native ads; pictures under assets/textures/ads/.
  static std::vector<NativeAd> Inventory();

 private:
  class LocalFullScreenAd;
  class LocalBanner;
  class LocalNativeLoader;
  struct Overlay;

  // Runs `task` at the beginning of the frame `frames` frames from now (1: the next one).
  void Later(int frames, std::function<void()> task);
  // Answers a load after the configured delay: `answer(true)` when it fills.
  void Answer(std::function<void(bool filled)> answer);
  void Open(Overlay overlay);
  void Draw();
  void DrawFullScreen();
  void DrawBanner(const NativeAd& ad);
  void LoadPlacement(std::string placement);
  NativeAd NextAd();

  struct Task {
    long long frame;
    std::function<void()> run;
  };
  LocalAdsConfig config_;
  long long frame_ = 0;
  std::vector<Task> tasks_;
  int loadRequests_ = 0;
  int overlayHandle_ = 0;
  int nextAd_ = 0;  // inventory entry of the next ad filled
  std::shared_ptr<LocalFullScreenAd> rewardedVideo_;
  std::vector<std::weak_ptr<LocalBanner>> banners_;
  std::vector<std::string> readyPlacements_;  // of the second service
  std::unique_ptr<Overlay> overlay_;
};

}  // namespace engine
