#pragma once
#include <chrono>

#include "engine/core/Routine.h"

namespace world {

// How the steps of world streaming share frames: one step per frame, or, given a budget, as many steps as
// start before the frame's work reaches it. Where the frames break never changes what the steps do.
class StepBudget {
 public:
  // Milliseconds of work per frame; 0 for one step per frame.
  void SetBudget(double ms) { budgetMs_ = ms; }
  // The frame's work starts now.
  void StartFrame() { start_ = Clock::now(); }
  bool HasTimeLeft() const {
    return budgetMs_ > 0.0 && std::chrono::duration<double, std::milli>(Clock::now() - start_).count() < budgetMs_;
  }
  // What a routine awaits between two steps.
  engine::NextFrameUnless NextStep() const { return {HasTimeLeft()}; }

 private:
  using Clock = std::chrono::steady_clock;
  double budgetMs_ = 0.0;
  Clock::time_point start_;
};

}  // namespace world
