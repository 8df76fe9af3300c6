#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WeaponRigFixture.h"
#include "engine/core/Log.h"
#include "fpskit/core/FPS_Events.h"

namespace {
using fpskit::FPS_Events;
using fpskit::O_AnimationObj;

class O_AnimationObjTest : public weapons_test::WeaponRigFixture {
 protected:
  void SetUp() override {
    WeaponRigFixture::SetUp();
    WriteClip("Walk", 1, true);
    WriteClip("Run", 1, true);
    WriteClip("Idle", 2, true);
    WriteClip("Fire", 0.25f);
    WriteClip("Kick", 0.75f);
  }
  // A rig whose movement records walk in (0.1, 1] and run in (1, 2], and whose name records are
  // `names` (fields of each), all played outright unless they say otherwise.
  void LoadAnimated(const std::string& names) {
    ASSERT_TRUE(LoadRig(R"("animationObj": {"animationsBasedOnMovement": [
        {"name": "walk", "minMaxSpeed": [0.1, 1], "animationComp": "Gun", "clip": "clips/Walk.json", "playMode": "Play"},
        {"name": "run", "minMaxSpeed": [1, 2], "speedEffect": true, "animationComp": "Gun", "clip": "clips/Run.json",
         "playMode": "Play"}],
      "animationsBasedOnName": [)" +
                        names + "]}"));
  }
  static void PublishSpeed(float speed) { FPS_Events::InputSpeed({0, 0, speed}); }
  O_AnimationObj& Obj() { return Rig().animationObj; }
};

TEST_F(O_AnimationObjTest, MovementRecordsPlayWithinTheirSpeedRangeAndIdleAtRest) {
  LoadAnimated(R"({"name": "Idle", "animationComp": "Gun", "clip": "clips/Idle.json", "playMode": "Play"})");
  const struct {
    float speed;
    std::vector<std::string> playing;
  } cases[] = {
      {0, {"Idle"}}, {0.05f, {}},     {0.1f, {}},   {0.5f, {"Walk"}},
      {1, {"Walk"}}, {1.5f, {"Run"}}, {2, {"Run"}}, {2.5f, {}},
  };
  for (const auto& c : cases) {
    Anim().Stop();
    PublishSpeed(c.speed);
    for (const std::string clip : {"Walk", "Run", "Idle"}) {
      const bool expected = std::find(c.playing.begin(), c.playing.end(), clip) != c.playing.end();
      EXPECT_EQ(Playing(clip), expected) << clip << " at speed " << c.speed;
    }
  }
}

TEST_F(O_AnimationObjTest, ARestWithoutAnIdleRecordPlaysNothing) {
  LoadAnimated("");
  PublishSpeed(0);
  EXPECT_FALSE(Anim().IsPlaying());
}

// Only a record with speedEffect follows the input speed, and it does so whether or not it plays.
TEST_F(O_AnimationObjTest, SpeedEffectSetsThePlaybackSpeedToTheInputSpeed) {
  LoadAnimated("");
  PublishSpeed(1.5f);
  EXPECT_FLOAT_EQ(State("Run").speed, 1.5f);
  EXPECT_FLOAT_EQ(State("Walk").speed, 1);
  PublishSpeed(0.5f);
  EXPECT_FLOAT_EQ(State("Run").speed, 0.5f);
}

// A named clip plays and reports its length; with two records of a name only the first counts;
// an unknown name plays nothing and measures 0.
TEST_F(O_AnimationObjTest, InputNamePlaysTheFirstRecordOfTheNameAndReturnsItsClipLength) {
  LoadAnimated(R"({"name": "Fire", "speed": 2, "animationComp": "Gun", "clip": "clips/Fire.json", "playMode": "Play"},
                  {"name": "Fire", "animationComp": "Gun", "clip": "clips/Kick.json", "playMode": "Play"})");
  EXPECT_FLOAT_EQ(State("Fire").speed, 2) << "set from the record at creation";
  EXPECT_FLOAT_EQ(Obj().InputName("Fire"), 0.25f);
  EXPECT_TRUE(Playing("Fire"));
  EXPECT_FALSE(Playing("Kick"));
  Anim().Stop();
  EXPECT_EQ(Obj().InputName("Reload"), 0);
  EXPECT_FALSE(Anim().IsPlaying());
}

// A record missing its clip or component is reported when the owner starts and then plays nothing.
TEST_F(O_AnimationObjTest, ARecordWithoutItsClipOrComponentWarnsAndPlaysNothing) {
  engine::LogCapture log;
  LoadAnimated(R"({"name": "Reload", "animationComp": "Gun"}, {"name": "Fire", "clip": "clips/Fire.json"})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Reload\" has no clip"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Fire\" has no animationComp"));
  EXPECT_EQ(Obj().InputName("Reload"), 0);
  EXPECT_EQ(Obj().InputName("Fire"), 0);
  EXPECT_FALSE(Anim().IsPlaying());
}

// Each play mode reaches its call on the animation: Kick is started while Idle plays.
TEST_F(O_AnimationObjTest, PlayModesMakeTheirCallsOnTheAnimation) {
  struct Expect {
    bool idlePlaying;
    bool kickPlaying;
    float kickWeight;
  };
  const struct {
    const char* mode;
    Expect atOnce;
    Expect afterQuarterSecond;  // with a blendSpeed of 0.5
  } cases[] = {
      {"Play", {false, true, 1}, {false, true, 1}},
      {"CrossFade", {true, true, 0}, {true, true, 0.5f}},
      {"Blend", {true, true, 0}, {true, true, 0.5f * 0.25f / engine::Animation::kDefaultFade}},
      {"CrossFadeQueued", {true, false, 0}, {true, false, 0}},
      {"PlayQueued", {true, false, 0}, {true, false, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    LoadAnimated(engine::Cat(R"({"name": "Idle", "animationComp": "Gun", "clip": "clips/Idle.json", "playMode": "Play"},
                                {"name": "Kick", "animationComp": "Gun", "clip": "clips/Kick.json", "playMode": ")",
                             c.mode, R"(", "blendSpeed": 0.5})"));
    Obj().InputName("Idle");
    Obj().InputName("Kick");
    for (const auto& [expect, seconds] : {std::pair{c.atOnce, 0.0f}, std::pair{c.afterQuarterSecond, 0.25f}}) {
      Anim().Advance(seconds);
      EXPECT_EQ(Playing("Idle"), expect.idlePlaying) << "after " << seconds;
      EXPECT_EQ(Playing("Kick"), expect.kickPlaying) << "after " << seconds;
      EXPECT_NEAR(State("Kick").weight, expect.kickWeight, 1e-4f) << "after " << seconds;
    }
  }
}

TEST_F(O_AnimationObjTest, QueuedModesStartOnceTheCurrentClipHasEnded) {
  for (const char* mode : {"CrossFadeQueued", "PlayQueued"}) {
    SCOPED_TRACE(mode);
    LoadAnimated(engine::Cat(R"({"name": "Fire", "animationComp": "Gun", "clip": "clips/Fire.json", "playMode": "Play"},
                                {"name": "Kick", "animationComp": "Gun", "clip": "clips/Kick.json", "playMode": ")",
                             mode, R"("})"));
    Obj().InputName("Fire");
    Obj().InputName("Kick");
    Anim().Advance(0.2f);
    EXPECT_FALSE(Playing("Kick"));
    Anim().Advance(0.1f);
    EXPECT_TRUE(Playing("Kick"));
  }
}

// The owner's enabling decides whether the hub's speed reaches the object; enabling twice
// listens once, so one disable ends it.
TEST_F(O_AnimationObjTest, TheHubReachesItOnlyWhileItsOwnerIsEnabled) {
  LoadAnimated("");
  Obj().Enable();
  Rig().SetEnabled(false);
  PublishSpeed(0.5f);
  EXPECT_FALSE(Anim().IsPlaying());
  Rig().SetEnabled(true);
  PublishSpeed(0.5f);
  EXPECT_TRUE(Playing("Walk"));
}

// The hub lists a listener by its address: a copy does not listen, and one that dies leaves it.
TEST_F(O_AnimationObjTest, CopiesDoNotListenAndTheDeadLeaveTheHub) {
  auto original = std::make_unique<O_AnimationObj>();
  original->Enable();
  O_AnimationObj copy = *original;
  original.reset();
  EXPECT_FALSE(FPS_Events::OnInputSpeed.Publish(1)) << "no listener left";
  copy.Enable();
  EXPECT_TRUE(FPS_Events::OnInputSpeed.Publish(1));
}

}  // namespace
