/*
 * Plays both ad services inside the engine with a small built-in inventory, a task queue counted
 * in frames and one full-screen overlay. A load goes through Answer into the queue; BeginFrame
 * runs it when its frame comes, and the answer updates the ad object and raises its events.
 * Showing a full-screen ad fills overlay_, which Draw paints until the player closes it, and the
 * result returns through the queue. Both services share overlay_, so one full-screen ad at a time
 * can be open. Loads and countdowns advance only in BeginFrame.
 */
#include "engine/ads/LocalAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"

namespace engine {
namespace {
constexpr const char* kNoFill = "No fill";
constexpr glm::vec4 kBackdrop{0.04f, 0.05f, 0.07f, 1.0f};
constexpr glm::vec4 kCard{0.13f, 0.15f, 0.19f, 1.0f};
constexpr glm::vec4 kAccent{0.16f, 0.52f, 0.86f, 1.0f};
constexpr glm::vec4 kTag{0.95f, 0.76f, 0.20f, 1.0f};
constexpr glm::vec4 kBannerBack{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kDarkText{0.10f, 0.11f, 0.13f, 1.0f};

GuiStyle Text(float size, TextAnchor alignment, glm::vec4 color = glm::vec4(1.0f), bool wrap = false) {
  GuiStyle style = GuiStyle::None();
  style.fontSize = size;
  style.alignment = alignment;
  style.normal.textColor = color;
  style.wordWrap = wrap;
  return style;
}

GuiStyle Fill(glm::vec4 color, float corner, glm::vec4 text = glm::vec4(1.0f)) {
  GuiStyle style = GuiStyle::None();
  style.normal.background = color;
  style.normal.textColor = text;
  style.cornerRadius = corner;
  style.alignment = TextAnchor::MiddleCenter;
  return style;
}
}  // namespace

// The state of the full-screen ad on screen. It holds its own copy of the ad's content, so it can
// still be drawn after the ad object that opened it is gone.
struct LocalAds::Overlay {
  Showing kind = Showing::Nothing;
  NativeAd ad;
  float remaining = 0.0f;  // seconds of the countdown
  bool skippable = false;
  std::function<void(bool watched)> onClose;
};

class LocalAds::LocalFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  LocalFullScreenAd(LocalAds& ads, Showing kind) : ads_(ads), kind_(kind) {}
  void Load(const std::string&) override {
    // The queued answer holds only a weak reference, so an ad dropped while its load is pending is
    // not kept alive and raises nothing.
    ads_.Answer([self = weak_from_this()](bool filled) {
      if (const auto ad = self.lock()) {
        ad->loaded_ = filled;
        filled ? ad->loaded.Raise() : ad->failed.Raise(kNoFill);
      }
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    // A refused call changes nothing: an ad that finds another overlay open stays loaded and can
    // be shown later.
    if (!loaded_ || ads_.overlay_) return;
    // One load pays for one showing; the next needs a new Load.
    loaded_ = false;
    const std::weak_ptr<LocalFullScreenAd> self = weak_from_this();
    // Queued before the overlay opens, so opening reaches its handlers ahead of rewarded and
    // closed, even with a countdown of zero.
    ads_.Later(1, [self] {
      if (const auto ad = self.lock()) ad->opening.Raise();
    });
    // The inventory entry is drawn here and not at Load, so a loaded ad that is never shown uses
    // none up. Passing false for skippable means it can be closed only after the countdown.
    ads_.Open({kind_, ads_.NextAd(), ads_.config_.countdownSeconds, false, [self](bool watched) {
                 const auto ad = self.lock();
                 if (!ad) return;
                 // The reward is raised before closed, so a handler of closed can already rely on
                 // it.
                 if (watched && ad->kind_ == Showing::RewardedVideo) ad->rewarded.Raise();
                 ad->closed.Raise();
               }});
  }

 private:
  LocalAds& ads_;
  Showing kind_;
  bool loaded_ = false;
};

class LocalAds::LocalBanner : public BannerAd, public std::enable_shared_from_this<LocalBanner> {
 public:
  explicit LocalBanner(LocalAds& ads) : ads_(ads) {}
  void Load() override {
    ads_.Answer([self = weak_from_this(), &ads = ads_](bool filled) {
      const auto banner = self.lock();
      if (!banner) return;
      // Content and flag are set before the event is raised, so a handler already sees IsLoaded as
      // true. An unfilled answer leaves an earlier ad of this banner in place.
      if (filled) {
        banner->ad_ = ads.NextAd();
        banner->loaded_ = true;
      }
      filled ? banner->loaded.Raise() : banner->failed.Raise(kNoFill);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  const NativeAd& Ad() const { return ad_; }

 private:
  LocalAds& ads_;
  NativeAd ad_;
  bool loaded_ = false;
};

class LocalAds::LocalNativeLoader : public NativeAdLoader, public std::enable_shared_from_this<LocalNativeLoader> {
 public:
  explicit LocalNativeLoader(LocalAds& ads) : ads_(ads) {}
  void Load() override {
    ads_.Answer([self = weak_from_this(), &ads = ads_](bool filled) {
      // One NativeAd is made per filled answer, and all handlers of that event share it.
      if (const auto loader = self.lock())
        filled ? loader->loaded.Raise(std::make_shared<const NativeAd>(ads.NextAd())) : loader->failed.Raise(kNoFill);
    });
  }

 private:
  LocalAds& ads_;
};

// The rewarded-video object is given *this while the service is still being built; its constructor
// only stores the reference. It is made with make_shared because its Load and Show call
// weak_from_this.
LocalAds::LocalAds(LocalAdsConfig config)
    : config_(config), rewardedVideo_(std::make_shared<LocalFullScreenAd>(*this, Showing::RewardedVideo)) {}

// Defined here, where Overlay is a complete type, because destroying the unique_ptr to it needs
// the full definition.
LocalAds::~LocalAds() = default;

std::vector<NativeAd> LocalAds::Inventory() {
  const auto picture = [](const std::string& name) { return Texture::Load("textures/ads/" + name + ".png"); };
  // Loaded once per call and shared by the three entries.
  const std::shared_ptr<Texture> choices = picture("adchoices");
  return {
      {"Harbour Lights",
       "Steer a little ferry between glowing islands before the tide turns.",
       "Tidewater Studio",
       "Install",
       picture("icon_ferry"),
       choices,
       {picture("image_ferry")}},
      {"Orchard Keeper",
       "Plant, prune and trade across four calm seasons.",
       "Greenfold Games",
       "Play now",
       picture("icon_orchard"),
       choices,
       {picture("image_orchard")}},
      {"Night Sky Atlas",
       "Find the constellations above you, even on a cloudy evening.",
       "Lumen Labs",
       "Open",
       picture("icon_sky"),
       choices,
       {picture("image_sky")}},
  };
}

NativeAd LocalAds::NextAd() {
  const std::vector<NativeAd> inventory = Inventory();
  // The counter only grows and the remainder wraps it: with three entries, calls give 0, 1, 2 and
  // then 3 % 3 = 0 again.
  return inventory[nextAd_++ % inventory.size()];
}

void LocalAds::Later(int frames, std::function<void()> task) { tasks_.push_back({frame_ + frames, std::move(task)}); }

void LocalAds::Answer(std::function<void(bool filled)> answer) {
  ++loadRequests_;
  // The delay is at least one frame, so an answer never arrives inside the Load call, even when
  // loadFrames is 0 or negative.
  Later(std::max(1, config_.loadFrames), [this, answer = std::move(answer)] {
    // Read when the answer is due, so a change to the configuration also affects pending loads.
    // With noFill set or a rate of 1 or more no random number is drawn, which leaves the global
    // sequence untouched; at a rate of 0.25 a draw of 0.4 goes unfilled.
    const bool filled = !config_.noFill && (config_.fillRate >= 1.0f || Random::Value() < config_.fillRate);
    answer(filled);
  });
}

void LocalAds::BeginFrame() {
  // Zero means the drawing callback is not registered yet; the attempt is repeated each frame
  // until a GUI module is found.
  if (!overlayHandle_)
    if (auto* gui = Engine::Instance().GetModule<GuiModule>()) overlayHandle_ = gui->AddOverlay([this] { Draw(); });
  ++frame_;
  // Unscaled time keeps the countdown running while the game is paused or slowed. It ticks before
  // the tasks run, so an overlay opened by a task starts with its full time.
  if (overlay_) overlay_->remaining = std::max(0.0f, overlay_->remaining - Time::UnscaledDelta());
  // Due tasks are moved out of tasks_ before any of them runs, because a task may call Later and
  // so append to that vector. They run in the order they were queued.
  std::vector<Task> due;
  std::erase_if(tasks_, [&](Task& t) {
    if (t.frame > frame_) return false;
    due.push_back(std::move(t));
    return true;
  });
  for (Task& t : due) t.run();
}

void LocalAds::Initialize(const std::string& appId) { Log::Info("Ads: first service ready for " + appId); }

std::shared_ptr<FullScreenAd> LocalAds::CreateInterstitial() {
  return std::make_shared<LocalFullScreenAd>(*this, Showing::Interstitial);
}

FullScreenAd& LocalAds::RewardedVideo() { return *rewardedVideo_; }

std::shared_ptr<BannerAd> LocalAds::CreateBanner(const std::string&) {
  auto banner = std::make_shared<LocalBanner>(*this);
  // The caller owns the banner and this list only watches it: dropping the last reference takes it
  // off the screen, and its dead entry is cleared when the next banner is created.
  std::erase_if(banners_, [](const std::weak_ptr<LocalBanner>& b) { return b.expired(); });
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<NativeAdLoader> LocalAds::CreateNativeLoader(const std::string&) {
  return std::make_shared<LocalNativeLoader>(*this);
}

void LocalAds::Initialize(const std::string& gameId, bool testMode) {
  Log::Info("Ads: video service ready for " + gameId + (testMode ? " (test mode)" : ""));
  for (const char* placement : {"video", "rewardedVideo"}) LoadPlacement(placement);
}

void LocalAds::LoadPlacement(std::string placement) {
  Answer([this, placement](bool filled) {
    // The check keeps a placement in the list once, even if two loads for it are filled.
    if (filled && !IsReady(placement)) readyPlacements_.push_back(placement);
  });
}

bool LocalAds::IsReady(std::string_view placement) const {
  return std::ranges::find(readyPlacements_, placement) != readyPlacements_.end();
}

void LocalAds::Show(std::string_view placement, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placement) || overlay_) {
    // Failure is also reported a frame later, so onResult never runs inside Show.
    Later(1, [onResult] { onResult(ShowResult::Failed); });
    return;
  }
  std::erase(readyPlacements_, placement);
  // The callback outlives this call, so it needs its own copy of the name and not the caller's
  // view.
  const std::string name(placement);
  // Only "video" gets the Skip button. Closing reports the result first and then requests the next
  // ad for the same placement.
  Open({Showing::Video, NextAd(), config_.countdownSeconds, name == "video", [this, name, onResult](bool watched) {
          onResult(watched ? ShowResult::Finished : ShowResult::Skipped);
          LoadPlacement(name);
        }});
}

// Replaces whatever overlay is there without calling its onClose, so callers check overlay_ first.
void LocalAds::Open(Overlay overlay) { overlay_ = std::make_unique<Overlay>(std::move(overlay)); }

LocalAds::Showing LocalAds::FullScreen() const { return overlay_ ? overlay_->kind : Showing::Nothing; }

bool LocalAds::BannerShown() const {
  return std::ranges::any_of(banners_, [](const std::weak_ptr<LocalBanner>& b) {
    const auto banner = b.lock();
    return banner && banner->IsLoaded();
  });
}

void LocalAds::Draw() {
  // Banners are drawn first so that a full-screen ad covers them.
  for (const std::weak_ptr<LocalBanner>& b : banners_)
    if (const auto banner = b.lock(); banner && banner->IsLoaded()) DrawBanner(banner->Ad());
  if (overlay_) DrawFullScreen();
}

// The standard 320 x 50 banner at 1.5 pixels a point on a 720-pixel-high screen.
void LocalAds::DrawBanner(const NativeAd& ad) {
  // Sizes are given for a height of 720 and scaled by s: at 1080 s is 1.5 and the bar measures 720
  // by 112.5 pixels.
  const float s = Screen::Height() / 720.0f;
  const Rect bar{(Screen::Width() - 480.0f * s) * 0.5f, Screen::Height() - 75.0f * s, 480.0f * s, 75.0f * s};
  Gui::Box(bar, {}, Fill(kBannerBack, 4.0f * s));
  const float pad = 10.0f * s, icon = bar.height - 2 * pad;
  Gui::DrawTexture({bar.x + pad, bar.y + pad, icon, icon}, ad.icon.get());
  const float textX = bar.x + 2 * pad + icon, ctaWidth = 110.0f * s;
  Gui::Label({textX, bar.y + pad, bar.width - icon - ctaWidth - 4 * pad, icon * 0.5f}, ad.headline,
             Text(22.0f * s, TextAnchor::MiddleLeft, kDarkText));
  Gui::Label({textX, bar.y + pad + icon * 0.5f, bar.width - icon - ctaWidth - 4 * pad, icon * 0.5f}, ad.advertiser,
             Text(16.0f * s, TextAnchor::MiddleLeft, kDarkText * glm::vec4(1, 1, 1, 0.7f)));
  Gui::Box({bar.xMax() - pad - ctaWidth, bar.y + pad + icon * 0.15f, ctaWidth, icon * 0.7f}, ad.callToAction,
           Fill(kAccent, 6.0f * s));
  Gui::DrawTexture({bar.xMax() - 18.0f * s, bar.y + 2.0f * s, 16.0f * s, 16.0f * s}, ad.adChoicesLogo.get());
}

void LocalAds::DrawFullScreen() {
  const float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height()), s = H / 720.0f;
  Gui::Box({0, 0, W, H}, {}, Fill(kBackdrop, 0.0f));
  const NativeAd& ad = overlay_->ad;
  // The picture is 16:9 and the card is capped on wide screens: at 1280 x 720 the cap of 760 beats
  // 793.6, giving a picture 427.5 high and a card 577.5 high.
  const float cardWidth = std::min(0.62f * W, 760.0f * s), imageHeight = cardWidth * 9.0f / 16.0f;
  const Rect card{(W - cardWidth) * 0.5f, 0.1f * H, cardWidth, imageHeight + 150.0f * s};
  Gui::Box(card, {}, Fill(kCard, 10.0f * s));
  if (!ad.images.empty()) Gui::DrawTexture({card.x, card.y, cardWidth, imageHeight}, ad.images.front().get());
  Gui::Box({card.x + 12 * s, card.y + 12 * s, 44 * s, 26 * s}, overlay_->kind == Showing::Interstitial ? "Ad" : "Video",
           Fill(kTag, 5 * s, kDarkText));
  const float below = card.y + imageHeight + 16 * s, pad = 20 * s;
  Gui::DrawTexture({card.x + pad, below, 64 * s, 64 * s}, ad.icon.get());
  const float textX = card.x + 2 * pad + 64 * s, textWidth = card.width - 3 * pad - 64 * s - 150 * s;
  Gui::Label({textX, below, textWidth, 34 * s}, ad.headline, Text(28 * s, TextAnchor::MiddleLeft));
  Gui::Label({textX, below + 34 * s, textWidth, 26 * s}, ad.advertiser,
             Text(17 * s, TextAnchor::MiddleLeft, glm::vec4(0.75f, 0.78f, 0.84f, 1.0f)));
  Gui::Label({card.x + pad, below + 78 * s, card.width - 2 * pad, 60 * s}, ad.body,
             Text(19 * s, TextAnchor::UpperLeft, glm::vec4(0.88f, 0.9f, 0.94f, 1.0f), true));
  Gui::Box({card.xMax() - pad - 150 * s, below + 8 * s, 150 * s, 48 * s}, ad.callToAction, Fill(kAccent, 8 * s));

  const Rect corner{W - 190 * s, 24 * s, 166 * s, 48 * s};
  const bool done = overlay_->remaining <= 0.0f;
  bool close = false;
  if (done || overlay_->skippable) {
    GuiStyle button = Gui::Skin().button.Scaled(s);
    button.fontSize = 22 * s;
    close = Gui::Button(corner, done ? "Close" : "Skip", button);
  }
  // While the countdown runs, its text sits below the Skip button, or in the corner itself when
  // there is no button. Rounding up shows 4.2 seconds as 5 and 0.3 as 1, so it never reads 0.
  if (!done)
    Gui::Label(overlay_->skippable ? Rect{corner.x, corner.yMax() + 6 * s, corner.width, 30 * s} : corner,
               "Ends in " + std::to_string(static_cast<int>(std::ceil(overlay_->remaining))),
               Text(20 * s, TextAnchor::MiddleCenter, glm::vec4(0.85f, 0.87f, 0.9f, 1.0f)));
  // Comes after Gui::Button, which needs the same mouse event to notice its click.
  if (GuiEvent::Current().IsMouse()) GuiEvent::Current().Use();  // the game behind gets no clicks
  if (close) {
    // The callback is moved out before reset destroys its holder. It runs in the next frame with
    // overlay_ already empty, so a handler can open another ad; done tells it whether the
    // countdown had ended.
    Later(1, [onClose = std::move(overlay_->onClose), done] { onClose(done); });
    overlay_.reset();
  }
}

}  // namespace engine
