/*
 * Checks when engine coroutines resume, what ends them, and how delayed calls behave. Runner's
 * routines write the frame or physics step count into a trace around their waits, and the tests
 * step the engine and compare that trace. A routine started on an active object runs at once up to
 * its first wait; after that it moves on only as frames pass. Several tests end by asserting that
 * the scheduler holds no routines, which shows that ended ones were released.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {
using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::Time;

class Runner : public Component {
 public:
  std::vector<std::string> trace;

  // Leaves n entries, one before each wait, and a last one on the final resumption; with n = 0 it
  // ends without waiting.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("frame " + std::to_string(Time::FrameCount()));
      co_await engine::NextFrame{};
    }
    trace.push_back("frames done " + std::to_string(Time::FrameCount()));
  }
  Routine Wait(float seconds) {
    co_await engine::Seconds{seconds};
    trace.push_back("waited until frame " + std::to_string(Time::FrameCount()));
  }
  Routine Outer() {
    trace.push_back("outer begins");
    // The inner routine starts at once, and this one stays suspended until it has ended.
    co_await Frames(2);
    trace.push_back("outer resumes " + std::to_string(Time::FrameCount()));
  }
  Routine EndAndPhysics() {
    co_await engine::EndOfFrame{};
    trace.push_back(std::string("end of frame ") + (lateUpdated ? "after" : "before") + " LateUpdate");
    co_await engine::NextPhysicsStep{};
    trace.push_back("after step " + std::to_string(Time::PhysicsStepCount()));
  }
  Routine Fails() {
    // Waiting first makes the exception surface while a frame resumes the routine, not inside
    // StartRoutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("broken");
  }
  void LateUpdate() override { lateUpdated = true; }
  bool lateUpdated = false;
};

using Trace = std::vector<std::string>;

class RoutineTest : public testing_support::EngineFixture {
 protected:
  Runner& MakeRunner() { return GameObject::Create("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, WaitingFramesResumesOncePerFrameAfterUpdate) {
  Runner& r = MakeRunner();
  Step();
  r.StartRoutine(r.Frames(2));  // runs at once until its first wait
  Step(3);
  // The start came after frame 1, so the first entry carries that number, and the two waits end in
  // frames 2 and 3.
  EXPECT_EQ(r.trace, (Trace{"frame 1", "frame 2", "frames done 3"}));
}

TEST_F(RoutineTest, WaitingSecondsUsesGameTime) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Wait(0.5f));
  // 29 frames are 0.483 s, just short of the wait. Frame 30 reaches 0.5 s, and the frame after it
  // must add nothing.
  Step(29);
  EXPECT_TRUE(r.trace.empty());
  Step(2);
  EXPECT_EQ(r.trace, (Trace{"waited until frame 30"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Outer());
  Step(3);
  // The outer routine resumes in the same frame 2 in which the inner one ends; no extra frame is
  // lost.
  EXPECT_EQ(r.trace, (Trace{"outer begins", "frame 0", "frame 1", "frames done 2", "outer resumes 2"}));
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits) {
  Runner& r = MakeRunner();
  Step();
  r.StartRoutine(r.EndAndPhysics());
  Step();  // the end of this frame; its physics step came before the wait began
  Step();
  // The second frame runs physics step 1 before the end-of-frame wait is over. The third frame
  // brings game time to 0.05 s and so runs step 2.
  EXPECT_EQ(r.trace, (Trace{"end of frame after LateUpdate", "after step 2"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentOrWhenStopped) {
  Runner& a = MakeRunner();
  Runner& b = MakeRunner();
  a.StartRoutine(a.Outer());
  b.StartRoutine(b.Frames(10));
  Step();
  engine::Destroy(a.gameObject());
  b.StopAllRoutines();
  Step(5);
  EXPECT_EQ(b.trace, (Trace{"frame 0", "frame 1"}));
  // Zero also covers the nested Frames routine that a's Outer was waiting for.
  EXPECT_EQ(Engine().GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectOrAParentEndsItsRoutinesButDisablingTheComponentDoesNot) {
  enum class SwitchOff { Object, Parent, Component };
  struct Case {
    SwitchOff how;
    size_t steps;  // trace entries: the start, then one per resumption
  };
  // Five entries mean the routine ran to its end: four frames and the closing line. One means it
  // never resumed.
  const Case cases[] = {{SwitchOff::Object, 1}, {SwitchOff::Parent, 1}, {SwitchOff::Component, 5}};
  for (const Case& c : cases) {
    GameObject& parent = GameObject::Create("parent");
    Runner& r = MakeRunner();
    r.transform().SetParent(&parent.transform());
    Step();
    r.StartRoutine(r.Frames(4));  // switched off and on again before it resumes
    if (c.how == SwitchOff::Object) r.gameObject().SetActive(false);
    if (c.how == SwitchOff::Parent) parent.SetActive(false);
    if (c.how == SwitchOff::Component) r.SetEnabled(false);
    // Everything is switched on again before the next frame, so a routine that ended was ended by
    // the deactivation itself, not by being found inactive later.
    r.gameObject().SetActive(true);
    parent.SetActive(true);
    r.SetEnabled(true);
    Step(5);
    EXPECT_EQ(r.trace.size(), c.steps) << static_cast<int>(c.how);
    // Takes the runner with it, so the next case starts without leftovers.
    engine::Destroy(parent);
    Step();
  }
  EXPECT_EQ(Engine().GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedOnAnInactiveObjectNeverRuns) {
  Runner& r = MakeRunner();
  r.gameObject().SetActive(false);
  engine::LogCapture log;
  // Creating the routine runs none of its body. The empty trace shows that even the part before
  // the first wait is skipped, and activating the object later does not start it.
  r.StartRoutine(r.Frames(2));
  r.gameObject().SetActive(true);
  Step(3);
  EXPECT_TRUE(r.trace.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
  EXPECT_EQ(Engine().GetScheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, AnErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  Runner& r = MakeRunner();
  engine::LogCapture log;
  // Started ahead of the healthy routine, so its failure comes while the other still has waits to
  // finish.
  r.StartRoutine(r.Fails());
  r.StartRoutine(r.Frames(3));
  Step(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken"));
  EXPECT_EQ(r.trace.back(), "frames done 3");
}

TEST_F(RoutineTest, DelayedCallsRunAfterTheirDelayUnlessCancelled) {
  Runner& a = MakeRunner();
  Runner& b = MakeRunner();
  int aCalls = 0, bCalls = 0;
  a.Invoke([&] { ++aCalls; }, 0.25f);
  a.Invoke([&] { ++aCalls; }, 1.0f);
  b.Invoke([&] { ++bCalls; }, 0.25f);
  // Cancels the calls of b only; a's two calls stay pending.
  b.CancelInvoke();
  // 16 frames are 0.267 s: past the first delay of 0.25 s, well before the second of 1 s.
  Step(16);
  EXPECT_EQ(aCalls, 1);
  a.CancelInvoke();
  // Time passes 1.25 s here, so the cancelled call would have shown up by now.
  Step(60);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
}

TEST_F(RoutineTest, DelayedCallOfADestroyedComponentNeverRuns) {
  Runner& a = MakeRunner();
  int calls = 0;
  a.Invoke([&] { ++calls; }, 0.1f);
  // The component is gone at the end of the first frame, at about 0.017 s, before the delay of 0.1
  // s is over.
  engine::Destroy(a);
  Step(20);
  EXPECT_EQ(calls, 0);
}

}  // namespace
