#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"

namespace game {

// Asks the first ad service for one native ad when its scene starts. The service's handlers only keep
// the ad and raise `nativeLoaded`; the display objects are filled in the next frame (Display).
class NativeAdRequest : public engine::Component {
 public:
  std::shared_ptr<const engine::NativeAd> adNative;
  bool nativeLoaded = false;
  std::string idApp, idNative;

  void Start() override;
  void Update() override;
  virtual void RequestNativeAd();

 protected:
  // `settings` names the ids' entry under /ads/native. A quiet request subscribes no failed handler and
  // logs nothing on success.
  explicit NativeAdRequest(std::string settings, bool quiet = false);

  virtual void Display(const engine::NativeAd& ad) = 0;
  virtual void OnLoaded() {}
  virtual void OnFailed() {}

  std::shared_ptr<engine::NativeAdLoader> loader_;

 private:
  void HandleLoaded(std::shared_ptr<const engine::NativeAd> ad);
  void HandleFailed(const std::string& message);

  std::string settings_;
  bool quiet_;
  engine::AdService* service_ = nullptr;  // null without ad services (--no-ads)
};

}  // namespace game
