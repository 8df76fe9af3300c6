#pragma once

namespace engine {

// Game time. All values are seconds; scaled values follow the time scale (pause is 0.0001).
// Inside a physics step Now() is the step's time and Delta() the step length.
class Time {
 public:
  static float Now();
  static float Delta();
  static float UnscaledDelta();
  static float SmoothDelta();
  static float FixedDelta() { return kFixedDelta; }
  static float Scale();
  static void SetScale(float scale);
  static float RealTimeSinceStartup();
  static long long FrameCount();
  static long long PhysicsStepCount();

  static constexpr float kFixedDelta = 0.02f;
  static constexpr float kMaxDelta = 1.0f / 3.0f;  // longer frames are cut to this

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(float realDelta);
  // Takes one physics step from the accumulator if one is due; false when none is.
  static bool BeginPhysicsStep();
  static void EndPhysicsStep();
};

}  // namespace engine
