#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"

namespace shell_test {

// A first ad service whose native loaders answer only when a test raises their events, so that a test
// can tell what a handler does from what the frames after it do.
class FakeNativeAds : public engine::EngineModule, public engine::AdService {
 public:
  void Initialize(const std::string&) override {}
  std::shared_ptr<engine::FullScreenAd> CreateInterstitial() override { return nullptr; }
  engine::FullScreenAd& RewardedVideo() override { std::abort(); }
  std::shared_ptr<engine::BannerAd> CreateBanner(const std::string&) override { return nullptr; }
  std::shared_ptr<engine::NativeAdLoader> CreateNativeLoader(const std::string&) override {
    loaders.push_back(std::make_shared<Loader>());
    return loaders.back();
  }

  struct Loader : engine::NativeAdLoader {
    void Load() override {}
  };
  std::vector<std::shared_ptr<Loader>> loaders;
};

}  // namespace shell_test
