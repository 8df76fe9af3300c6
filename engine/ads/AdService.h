#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdEvent.h"

namespace engine {

class Texture;

// An interstitial or a rewarded video of the first ad service. Its events arrive on the main thread,
// in the frame after the service decides.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows it when loaded; otherwise nothing.
  virtual void Show() = 0;

  AdEvent<> loaded, opening, closed, rewarded;
  AdEvent<const std::string&> failed;  // the service's message
};

// A banner of the service's standard size along the bottom edge of the screen, shown once loaded
// and for as long as it lives.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;

  AdEvent<> loaded;
  AdEvent<const std::string&> failed;
};

// A native ad: the parts a panel of the game lays out itself.
struct NativeAd {
  std::string headline, body, advertiser, callToAction;
  std::shared_ptr<Texture> icon, adChoicesLogo;
  std::vector<std::shared_ptr<Texture>> images;  // may be empty
};

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual void Load() = 0;

  AdEvent<std::shared_ptr<const NativeAd>> loaded;
  AdEvent<const std::string&> failed;
  AdEvent<> closed;  // the player dismissed the ad's own full-screen view
};

// The first ad service: interstitials, banners, rewarded video and native ads by unit id.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<FullScreenAd> CreateInterstitial() = 0;
  // The one rewarded-video object of the service; handlers added to it stay until removed.
  virtual FullScreenAd& RewardedVideo() = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
  virtual std::shared_ptr<NativeAdLoader> CreateNativeLoader(const std::string& unitId) = 0;
};

// The second ad service: video ads by placement name ("video", "rewardedVideo").
class VideoAdService {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  virtual ~VideoAdService() = default;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace engine
