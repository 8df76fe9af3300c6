/*
 * Draws a share button, and on a press saves a screenshot and passes it to the share bridge. OnGUI
 * starts the ShareScreenshot routine, which waits for the end of the frame and then lets Share
 * capture, encode, write and send in that order. Share returns one text for success and failure
 * alike; the routine keeps it with an expiry time, and OnGUI draws it until then.
 */
#include "game/shell/ShareYap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/gui/Gui.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareBridge.h"

namespace game {
namespace {
constexpr float kNoticeTop = 0.3f;  // of the screen's height: clear of the HUD's top row and of the crosshair
constexpr float kIconInset = 3.0f;  // the picture fills the button but its frame

engine::GuiStyle ButtonStyle() {
  // A copy, so that the new padding does not reach the other buttons drawn with the skin.
  engine::GuiStyle style = engine::Gui::Skin().button;
  style.padding = {kIconInset, kIconInset, kIconInset, kIconInset};
  return style;
}

// Logs the text and returns it, so the log and the player's notice say the same.
std::string Failed(const std::string& what) {
  engine::Log::Error(what);
  return what;
}
}  // namespace

engine::FieldTable ShareYap::Fields() {
  return engine::FieldTable().Add("isProcessing", &ShareYap::isProcessing).Add("btnTexture", &ShareYap::btnTexture);
}

std::string ShareYap::FileName(const std::tm& local) {
  char name[32];
  // The result takes 21 characters and a terminator for a four-digit year, which fits the 32
  // bytes.
  std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &local);
  return name;
}

std::string ShareYap::FreePath(const std::string& folder, const std::string& name) {
  const std::filesystem::path wanted = std::filesystem::path(folder) / name;
  std::filesystem::path path = wanted;
  // With a.png and a-2.png present, the loop tries a.png, then a-2.png, and returns a-3.png. The
  // suffix is built from the wanted name each time, so it does not grow into a-2-3.png.
  for (int copy = 2; std::filesystem::is_regular_file(path); ++copy)
    path = wanted.parent_path() / engine::Cat(wanted.stem().string(), "-", copy, wanted.extension().string());
  return path.string();
}

std::tm ShareYap::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void ShareYap::OnGUI() {
  // The button comes first in the condition so that it is still drawn while a share is under way.
  if (engine::Gui::Button(kButton, btnTexture, ButtonStyle()) && !isProcessing) StartRoutine(ShareScreenshot());
  if (!Notice().empty()) DrawNotice();
}

engine::Routine ShareYap::ShareScreenshot() {
  // Set before the wait, so a further tap cannot start a second share in the meantime.
  isProcessing = true;
  co_await engine::EndOfFrame{};
  notice_ = Share();
  noticeUntil_ = engine::Time::RealTimeSinceStartup() + kNoticeSeconds;
  isProcessing = false;
}

std::string ShareYap::Share() const {
  std::string error;
  const std::optional<engine::FrameImage> frame = engine::Screen::Capture(error);
  if (!frame) return Failed(engine::Cat("Cannot take a screenshot: ", error));
  const std::string png = frame->ToPng();
  if (png.empty()) return Failed("Cannot take a screenshot: the picture cannot be encoded");
  // The name is chosen only once there is a picture to write.
  const std::string path = FreePath(engine::Platform::DataFolder(), FileName(localTime()));
  if (!engine::File::Write(path, png, error)) return Failed(engine::Cat("Cannot save the screenshot: ", error));
  engine::ShareIntent intent;
  intent.action = engine::ShareIntent::kActionSend;
  intent.PutExtra(engine::ShareIntent::kExtraStream, "file://" + path)
      .PutExtra(engine::ShareIntent::kExtraText, engine::Settings::Text("/share/text"));
  intent.type = kType;
  return engine::ShareBridge::StartActivity(intent);
}

std::string ShareYap::Notice() const {
  return engine::Time::RealTimeSinceStartup() < noticeUntil_ ? notice_ : std::string();
}

void ShareYap::DrawNotice() const {
  const glm::vec2 screen(engine::Screen::Size());
  // Long texts are cut to the screen less the button's margin on both sides: 800 pixels leave at
  // most 780. A box 300 wide then starts at 250, rounded to whole pixels.
  const glm::vec2 size = glm::min(engine::Gui::Skin().box.CalcSize(notice_), screen - 2.0f * kButton.x);
  engine::Gui::Box({std::round((screen.x - size.x) * 0.5f), std::round(screen.y * kNoticeTop), size.x, size.y},
                   notice_);
}

}  // namespace game
