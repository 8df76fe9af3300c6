#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePacer.h"

namespace {
using app::FramePacer;
using std::chrono::milliseconds;

TEST(FramePacerTest, FramesStartAPeriodApartAndALateOneStartsANewSchedule) {
  struct Frame {
    int endsAtMs;  // when the frame's work ended
    bool still;    // the world's time stood still
    int nextAtMs;  // when the next frame may begin
  };
  // 50 frames a second: 20 ms apart; 50 ms apart while the world stands still.
  const std::vector<Frame> frames = {
      {0, false, 0},      // the first frame starts the schedule
      {3, false, 20},     // quick frames wait for their turn
      {21, false, 40},    //
      {75, false, 75},    // a late frame: the next begins at once,
      {80, false, 95},    // and the schedule goes on from there, without a burst of catching up
      {96, true, 145},    // paused: fewer frames
      {150, false, 165},  //
  };
  FramePacer pacer(50);
  const FramePacer::Clock::time_point origin{std::chrono::hours(1)};
  for (const Frame& f : frames)
    EXPECT_EQ(pacer.Next(origin + milliseconds(f.endsAtMs), f.still), origin + milliseconds(f.nextAtMs)) << f.endsAtMs;
  FramePacer slow(10);
  EXPECT_EQ(slow.Next(origin, true), origin);
  EXPECT_EQ(slow.Next(origin, true), origin + milliseconds(100)) << "a cap slower than the pause's stays";
}

TEST(FramePacerTest, OnlyWindowedRunsAreCappedAndVerticalSyncStandsInForTheDefault) {
  struct Case {
    std::string name;
    std::optional<int> fps;
    bool fixedStep, verticalSync;
    std::optional<int> rate;
  };
  const std::vector<Case> cases = {
      {"no vertical sync: 60", std::nullopt, false, false, 60},
      {"vertical sync holds the rate", std::nullopt, false, true, std::nullopt},
      {"--fps sets the rate", 30, false, true, 30},
      {"--fps 0: no cap", 0, false, false, std::nullopt},
      {"headless or scripted: never capped", std::nullopt, true, false, std::nullopt},
      {"headless or scripted, even with --fps", 30, true, false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app::PacedRate(c.fps, c.fixedStep, c.verticalSync), c.rate) << c.name;
}

}  // namespace
