#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"
#include "engine/gui/Rect.h"

namespace engine {
class Texture;
}

namespace game {

// A picture button in the top-left corner that saves a PNG of the whole screen, GUI included, in the
// data folder and hands it to the share bridge with the share text. Whatever happens is told to the
// player in a short notice; a failed capture or write ends the share and the game goes on.
class ShareYap : public engine::Component {
 public:
  static constexpr engine::Rect kButton{10.0f, 10.0f, 50.0f, 50.0f};
  static constexpr float kNoticeSeconds = 4.0f;  // real time, so that a pause does not hold it
  static constexpr const char* kType = "image/png";

  bool isProcessing = false;  // a share is under way; taps are ignored until it ends
  std::shared_ptr<engine::Texture> btnTexture;
  // The local time the file is named after (tests fix it).
  std::function<std::tm()> localTime = LocalNow;

  static engine::FieldTable Fields();

  void OnGUI() override;
  // Waits for the end of the frame, captures it, writes the file and sends the share request.
  engine::Routine ShareScreenshot();

  // "yyyy-MM-dd-HHmmss.png"
  static std::string FileName(const std::tm& local);
  // `name` in `folder`, or, when a picture has it already (two shares in one second), the first free
  // "name-2", "name-3", ... so that no earlier picture is overwritten.
  static std::string FreePath(const std::string& folder, const std::string& name);
  static std::tm LocalNow();
  // What the player is being told; empty once the notice has gone.
  std::string Notice() const;

 private:
  // The text for the player: where the file went, or why it did not.
  std::string Share() const;
  void DrawNotice() const;

  std::string notice_;
  float noticeUntil_ = 0.0f;
};

}  // namespace game
