#pragma once
#include <chrono>
#include <optional>

namespace app {

// Spaces a windowed run's frames to a rate by sleeping between them; while the world's time
// stands still (the pause), to at most kStillFps, since only a menu moves then.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kStillFps = 20;

  explicit FramePacer(int fps);

  // When the frame after one that ended at `now` may begin. A frame that ran late starts a new
  // schedule rather than a burst of frames that catch up.
  Clock::time_point Next(Clock::time_point now, bool still);
  void Wait(bool still);

 private:
  Clock::duration period_, stillPeriod_;
  Clock::time_point last_{};
};

// The rate to sleep to: none for fixed-step runs (headless, scripted) and for `fps` 0; `fps` when
// given; else 60 where the window has no vertical sync to hold it back.
std::optional<int> PacedRate(std::optional<int> fps, bool fixedStep, bool verticalSync);

}  // namespace app
