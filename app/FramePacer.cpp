/*
 * Decides whether a run is paced at all, and if so sleeps until the next frame's slot on a
 * schedule kept in last_.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace app {

namespace {
FramePacer::Clock::duration Period(int fps) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / fps;
}
}  // namespace

// The longer period wins, so a pause never speeds a slow run up: at 10 fps it stays 100 ms, not
// 50. `fps` must not be 0, which PacedRate filters out.
FramePacer::FramePacer(int fps) : period_(Period(fps)), stillPeriod_(std::max(period_, Period(kStillFps))) {}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, bool still) {
  // Counting from the last slot, not from `now`, keeps small oversleeps from adding up.
  last_ = std::max(last_ + (still ? stillPeriod_ : period_), now);
  return last_;
}

void FramePacer::Wait(bool still) { std::this_thread::sleep_until(Next(Clock::now(), still)); }

std::optional<int> PacedRate(std::optional<int> fps, bool fixedStep, bool verticalSync) {
  constexpr int kDefaultFps = 60;
  if (fixedStep || fps == 0) return std::nullopt;
  if (fps) return fps;
  if (verticalSync) return std::nullopt;
  return kDefaultFps;
}

}  // namespace app
