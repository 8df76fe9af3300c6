/*
 * Requests a native ad and hands it to the derived class for display. Start reads the ids and
 * starts the loader; its callback stores the ad and sets a flag, which Update picks up to call
 * Display.
 */
#include "game/shell/NativeAdRequest.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"

namespace game {

NativeAdRequest::NativeAdRequest(std::string settings, bool quiet) : settings_(std::move(settings)), quiet_(quiet) {}

void NativeAdRequest::Start() {
  service_ = engine::Engine::Instance().GetModule<engine::AdService>();
  if (!service_) return;
  // Settings named "menu" would read "/ads/native/menu/appId" and the unitId beside it.
  idApp = engine::Settings::Text(engine::Cat("/ads/native/", settings_, "/appId"));
  idNative = engine::Settings::Text(engine::Cat("/ads/native/", settings_, "/unitId"));
  service_->Initialize(idApp);
  RequestNativeAd();
}

void NativeAdRequest::RequestNativeAd() {
  if (!service_) return;
  loader_ = service_->CreateNativeLoader(idNative);
  loader_->loaded.Add([this](std::shared_ptr<const engine::NativeAd> ad) { HandleLoaded(std::move(ad)); });
  // A quiet request therefore never reaches OnFailed either.
  if (!quiet_) loader_->failed.Add([this](const std::string& message) { HandleFailed(message); });
  // Called after the handlers are added, so that even an immediate result reaches them.
  loader_->Load();
}

void NativeAdRequest::HandleLoaded(std::shared_ptr<const engine::NativeAd> ad) {
  if (!quiet_) engine::Log::Info("Native ad Succeeded to Load");
  adNative = std::move(ad);
  nativeLoaded = true;
  OnLoaded();
}

void NativeAdRequest::HandleFailed(const std::string& message) {
  OnFailed();
  engine::Log::Warning(engine::Cat("Native ad Failed to Load", message));
}

void NativeAdRequest::Update() {
  if (!nativeLoaded) return;
  // Cleared before Display, so each loaded ad is shown once and a flag raised during Display is
  // kept for the next frame.
  nativeLoaded = false;
  Display(*adNative);
}

}  // namespace game
