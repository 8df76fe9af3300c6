/*
 * Holds one global clock that serves two time lines, frames and fixed physics steps. BeginFrame
 * feeds scaled time into an accumulator, and BeginPhysicsStep takes it out in fixed portions until
 * it returns false. EndPhysicsStep must follow each step taken, or Now and Delta keep answering
 * with step time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  float time = 0, delta = 0, unscaledDelta = 0, smoothDelta = 0, scale = 1, realTime = 0;
  float fixedTime = 0, accumulator = 0;
  long long frames = 0, steps = 0;
  bool inPhysicsStep = false;
};
State state;
}  // namespace

float Time::Now() { return state.inPhysicsStep ? state.fixedTime : state.time; }
float Time::Delta() { return state.inPhysicsStep ? kFixedDelta : state.delta; }
float Time::UnscaledDelta() { return state.unscaledDelta; }
float Time::SmoothDelta() { return state.smoothDelta; }
float Time::Scale() { return state.scale; }
void Time::SetScale(float scale) { state.scale = std::max(scale, 0.0f); }
float Time::RealTimeSinceStartup() { return state.realTime; }
long long Time::FrameCount() { return state.frames; }
long long Time::PhysicsStepCount() { return state.steps; }

void Time::Reset() { state = State{}; }

void Time::BeginFrame(float realDelta) {
  state.unscaledDelta = std::clamp(realDelta, 0.0f, kMaxDelta);
  state.realTime += realDelta;
  state.delta = state.unscaledDelta * state.scale;
  state.time += state.delta;
  state.accumulator += state.delta;
  // The first frame seeds the average; later ones move it a fifth of the way to the new delta.
  state.smoothDelta = state.frames == 0 ? state.delta : state.smoothDelta + (state.delta - state.smoothDelta) * 0.2f;
  ++state.frames;
}

bool Time::BeginPhysicsStep() {
  // A 0.05 s frame on an empty accumulator gives two steps and leaves about 0.01 s for later
  // frames.
  if (state.accumulator < kFixedDelta) return false;
  state.accumulator -= kFixedDelta;
  state.fixedTime += kFixedDelta;
  ++state.steps;
  state.inPhysicsStep = true;
  return true;
}

void Time::EndPhysicsStep() { state.inPhysicsStep = false; }

}  // namespace engine
