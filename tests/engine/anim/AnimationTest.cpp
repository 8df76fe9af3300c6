/*
 * Drives an Animation component on a two-object rig by calling Advance by hand and reading the
 * pose back from the child's transform, so no frame loop or real time is involved. Most tests
 * follow one path: a clip is built in memory, added under a name, started with Play, Blend or a
 * queue call, then advanced by a chosen number of seconds. Start calls set states and weights,
 * while Advance moves time and fades on and writes the pose, so a check on the transform has to
 * follow an Advance. The last two tests go through asset files instead, one by a scene that lists
 * a clip and one by clip files that must be refused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {
using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::ClipWrap;

// A clip moving `path` along x from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> Slide(float from, float to, float length = 1, ClipWrap wrap = ClipWrap::Once,
                                     const std::string& path = "Arm") {
  // With `from` equal to `to` the pose is constant, so the arm's x depends on the weights alone
  // and not on how far each state has played. The blending tests rely on this.
  auto clip = std::make_shared<AnimationClip>();
  clip->wrapMode = wrap;
  engine::AnimationTrack& track = clip->tracks.emplace_back();
  track.path = path;
  track.position = {{0, {from, 0, 0}}, {length, {to, 0, 0}}};
  return clip;
}

class AnimationTest : public testing_support::EngineFixture {
 protected:
  // The component sits on "Rig" while the track path is "Arm", so paths are resolved from the
  // children of the animated object and do not include its own name. The rig is rebuilt for each
  // test, and both pointers are borrowed from objects the scene holds.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimComponents();
    GameObject& root = GameObject::Create("Rig");
    arm_ = &GameObject::Create("Arm").transform();
    arm_->SetParent(&root.transform(), false);
    animation_ = &root.AddComponent<Animation>();
  }
  float ArmX() const { return arm_->LocalPosition().x; }

  engine::Transform* arm_ = nullptr;
  Animation* animation_ = nullptr;
};

struct SampleCase {
  ClipWrap wrap;
  float time;
  float x;
};

// Once holds the last key after the end, and Loop takes the time modulo the length: 3.75 s into a
// 1 s clip is 0.75 s, and 0.75 of the way from 0 to 2 gives 1.5.
TEST_F(AnimationTest, SamplesBetweenKeysAndPastTheEndByWrapMode) {
  const std::vector<SampleCase> cases = {
      {ClipWrap::Once, 0.25f, 0.5f}, {ClipWrap::Once, 1.0f, 2.0f},  {ClipWrap::Once, 1.5f, 2.0f},
      {ClipWrap::Loop, 0.25f, 0.5f}, {ClipWrap::Loop, 1.25f, 0.5f}, {ClipWrap::Loop, 3.75f, 1.5f},
  };
  for (const SampleCase& c : cases) {
    // The name is the same on each pass, so the clip added here has to take the place of the one
    // before it; otherwise the Loop cases past the end would still clamp as Once does.
    animation_->AddClip(Slide(0, 2, 1, c.wrap), "slide");
    animation_->Play("slide");
    animation_->Advance(c.time);
    EXPECT_NEAR(ArmX(), c.x, 1e-5f) << "wrap " << int(c.wrap) << " at " << c.time;
    // A Once clip has ended at exactly its length, not just after it: at 1.0 s it is no longer
    // playing, yet the same Advance has still posed the last key.
    EXPECT_EQ(animation_->IsPlaying("slide"), c.wrap == ClipWrap::Loop || c.time < 1) << c.time;
    animation_->Stop();
  }
}

TEST_F(AnimationTest, RotationKeysAreSlerpedAndUnkeyedPartsLeftAlone) {
  auto clip = std::make_shared<AnimationClip>();
  engine::AnimationTrack& track = clip->tracks.emplace_back();
  track.path = "Arm";
  // Halfway through a turn from 0 to 90 degrees about y the angle is 45. The track has no position
  // keys, so the position set below must survive the sampling.
  track.rotation = {{0, engine::EulerToQuat({0, 0, 0})}, {1, engine::EulerToQuat({0, 90, 0})}};
  arm_->SetLocalPosition({4, 5, 6});
  animation_->AddClip(clip, "turn");
  animation_->Play("turn");
  animation_->Advance(0.5f);
  EXPECT_NEAR(engine::SignedAngle(arm_->LocalEulerAngles().y), 45, 1e-3f);
  EXPECT_EQ(arm_->LocalPosition(), glm::vec3(4, 5, 6));
}

TEST_F(AnimationTest, PlayStopsTheOthersAndAnUnknownNameChangesNothing) {
  animation_->AddClip(Slide(0, 1, 1, ClipWrap::Loop), "idle");
  animation_->AddClip(Slide(5, 5, 1, ClipWrap::Loop), "walk");
  ASSERT_TRUE(animation_->Play("idle"));
  animation_->Advance(0.1f);
  ASSERT_TRUE(animation_->Play("walk"));
  EXPECT_FALSE(animation_->IsPlaying("idle"));
  // Checked before the next Advance: Play clears the weight of the other state at once instead of
  // fading it.
  EXPECT_EQ(animation_->State("idle")->weight, 0);
  animation_->Advance(0.1f);
  // Exactly 5 shows that "idle" adds nothing any more; any weight left on it would pull x below 5.
  EXPECT_FLOAT_EQ(ArmX(), 5);
  {
    // The capture is scoped so that it covers the failing Play alone. An unknown name returns
    // false and logs a warning naming it, and "walk" must go on playing.
    engine::LogCapture log;
    EXPECT_FALSE(animation_->Play("run"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "run"));
  }
  EXPECT_TRUE(animation_->IsPlaying("walk"));
}

// The two clips hold x at 0 and 10, so x is ten times the weight of "walk". After two steps, 0.2 s
// of a 0.5 s fade, the weights are 0.6 and 0.4 and x is 4.
TEST_F(AnimationTest, CrossFadeMovesTheWeightsLinearlyKeepingTheirSumAtOne) {
  animation_->AddClip(Slide(0, 0, 1, ClipWrap::Loop), "idle");
  animation_->AddClip(Slide(10, 10, 1, ClipWrap::Loop), "walk");
  animation_->Play("idle");
  animation_->CrossFade("walk", 0.5f);
  for (int step = 1; step <= 5; ++step) {
    animation_->Advance(0.1f);
    const float expected = step * 0.1f / 0.5f;
    const float idle = animation_->State("idle")->weight, walk = animation_->State("walk")->weight;
    EXPECT_NEAR(walk, expected, 1e-5f) << step;
    EXPECT_NEAR(idle, 1 - expected, 1e-5f) << step;
    EXPECT_NEAR(ArmX(), 10 * expected, 1e-4f) << step;
  }
  // Reaching weight zero at the end of the fade also stops the state that was faded out.
  EXPECT_FALSE(animation_->IsPlaying("idle"));
  EXPECT_TRUE(animation_->IsPlaying("walk"));
}

struct BlendCase {
  float start;  // weight of the state before the blend; 0: not playing
  float target;
  float elapsed;
  float weight;
  bool playing;
};

TEST_F(AnimationTest, BlendMovesOneStateTowardItsTargetOverTheFade) {
  // Weight runs linearly from its start to its target over 0.3 s and then stays there. From 1 to
  // 0.2, halfway gives 1 - 0.8 * 0.5 = 0.6; after 1.0 s a target of 0.5 is still 0.5. A target of
  // zero also stops the state.
  const std::vector<BlendCase> cases = {
      {0, 0.5f, 0.15f, 0.25f, true}, {0, 0.5f, 0.3f, 0.5f, true},  {0, 0.5f, 1.0f, 0.5f, true},
      {1, 0.2f, 0.15f, 0.6f, true},  {1, 0.0f, 0.3f, 0.0f, false},
  };
  for (const BlendCase& c : cases) {
    animation_->AddClip(Slide(0, 0, 1, ClipWrap::Loop), "other");
    animation_->AddClip(Slide(0, 1, 1, ClipWrap::Loop), "fire");
    animation_->Play("other");
    // A fade length of 0 applies the weight immediately, which gives the timed blend below its
    // starting value.
    if (c.start > 0) animation_->Blend("fire", c.start, 0);
    animation_->Blend("fire", c.target, 0.3f);
    animation_->Advance(c.elapsed);
    EXPECT_NEAR(animation_->State("fire")->weight, c.weight, 1e-5f) << c.start << " -> " << c.target;
    EXPECT_EQ(animation_->IsPlaying("fire"), c.playing) << c.start << " -> " << c.target;
    EXPECT_FLOAT_EQ(animation_->State("other")->weight, 1) << "a blend leaves the other states alone";
    animation_->Stop();
  }
}

struct MixCase {
  float a;  // weight of a state posing x = 0
  float b;  // weight of a state posing x = 8
  float x;
};

// Weights are divided by their sum: 1 and 3 give 8 * 3 / 4 = 6, and so do 0.1 and 0.3. A lone
// state poses in full even at weight 0.01.
TEST_F(AnimationTest, WeightsAreNormalisedSoTheyCountRelativeToOneAnother) {
  const std::vector<MixCase> cases = {
      {1, 3, 6}, {0.1f, 0.3f, 6}, {0.5f, 0.5f, 4}, {0, 0.25f, 8}, {0.01f, 0, 0},
  };
  for (const MixCase& c : cases) {
    animation_->AddClip(Slide(0, 0, 1, ClipWrap::Loop), "a");
    animation_->AddClip(Slide(8, 8, 1, ClipWrap::Loop), "b");
    // Starting away from both poses makes it visible if the old position is mixed in when the
    // weights sum to less than one.
    arm_->SetLocalPosition({-5, 0, 0});
    if (c.a > 0) animation_->Blend("a", c.a, 0);
    if (c.b > 0) animation_->Blend("b", c.b, 0);
    // Several frames are run because a pose blended onto the previous frame's result would drift
    // towards the target, while a normalised one is the same each time.
    for (int frame = 0; frame < 3; ++frame) animation_->Advance(0.1f);
    EXPECT_NEAR(ArmX(), c.x, 1e-4f) << c.a << " : " << c.b;
    animation_->Stop();
  }
}

struct QueueCase {
  bool crossFade;
  float fadeLength;
};

// The Once clip lasts 1 s, so it is still playing at 0.6 s and ends within the second Advance,
// which must also start the queued clip.
TEST_F(AnimationTest, AQueuedClipStartsWhenTheCurrentOneEnds) {
  for (const QueueCase c : {QueueCase{false, 0}, QueueCase{true, 0.2f}}) {
    animation_->AddClip(Slide(0, 1, 1), "fire");
    animation_->AddClip(Slide(3, 3, 1, ClipWrap::Loop), "idle");
    animation_->Play("fire");
    if (c.crossFade)
      animation_->CrossFadeQueued("idle", c.fadeLength);
    else
      animation_->PlayQueued("idle");
    animation_->Advance(0.6f);
    EXPECT_FALSE(animation_->IsPlaying("idle")) << c.crossFade;
    animation_->Advance(0.6f);
    EXPECT_FALSE(animation_->IsPlaying("fire")) << c.crossFade;
    EXPECT_TRUE(animation_->IsPlaying("idle")) << c.crossFade;
    animation_->Advance(0.1f);
    // After 0.1 s of a 0.2 s fade the weight is 0.5. The 0.2 s by which the previous Advance
    // overran the end of "fire" does not count towards the fade, or the weight would already be 1.
    EXPECT_NEAR(animation_->State("idle")->weight, c.crossFade ? 0.5f : 1.0f, 1e-5f) << c.crossFade;
    animation_->Stop();
  }
}

// The check comes with no Advance in between, so the start happens inside PlayQueued itself.
TEST_F(AnimationTest, AQueuedClipStartsAtOnceWhenNothingPlays) {
  animation_->AddClip(Slide(0, 1, 1), "fire");
  animation_->PlayQueued("fire");
  EXPECT_TRUE(animation_->IsPlaying("fire"));
}

TEST_F(AnimationTest, SpeedScalesTheProgressAndLengthIsTheLastKey) {
  for (const float speed : {0.5f, 1.0f, 2.0f}) {
    animation_->AddClip(Slide(0, 4, 2), "reload");
    EXPECT_FLOAT_EQ(animation_->State("reload")->Length(), 2);
    // Speed belongs to the state and is set before Play, which must not reset it. At speed 2, half
    // a second moves the state 1 s into its 2 s clip, so x is half of 4.
    animation_->State("reload")->speed = speed;
    animation_->Play("reload");
    animation_->Advance(0.5f);
    EXPECT_NEAR(ArmX(), 4 * 0.5f * speed / 2, 1e-5f) << speed;
    animation_->Stop();
  }
}

TEST_F(AnimationTest, SceneFileAddsItsClipsByAssetPathUnderTheirNames) {
  // Both files must be in place before the scene is loaded, since loading reads the scene and the
  // clip it lists by asset path. Play then finds the clip as "Recoil", without folder or
  // extension.
  CopyFixture("engine/anim/fixtures/Recoil.json", "anim/Recoil.json");
  WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Gun", "components": [{"type": "Animation", "clips": ["anim/Recoil.json"]}],
       "children": [{"name": "Barrel", "children": [{"name": "Tip"}]}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  GameObject* gun = Engine().ActiveScene().Find("Gun");
  ASSERT_NE(gun, nullptr);
  Animation* animation = gun->GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_TRUE(animation->Play("Recoil"));
  animation->Advance(0.25f);
  const engine::Transform* barrel = gun->transform().Find("Barrel");
  // Track paths can reach below the direct children, with a slash between the names.
  const engine::Transform* tip = gun->transform().Find("Barrel/Tip");
  EXPECT_NEAR(barrel->LocalPosition().z, -0.5f, 1e-5f);
  EXPECT_NEAR(engine::SignedAngle(barrel->LocalEulerAngles().x), -45, 1e-3f);
  EXPECT_NEAR(tip->LocalScale().x, 2, 1e-5f);
}

struct BadClip {
  std::string text;
  std::string where;
};

TEST_F(AnimationTest, ABadClipFileIsRefusedNamingTheFileAndJsonPath) {
  // Indices in the expected paths count from zero. A position or scale key is a time and three
  // numbers, so [1, 1, 2] is one short and the second key is named. Times may not be negative or
  // go backwards, as from 1 to 0.5. JSON that does not parse has no path to name, so that case
  // expects the file name alone.
  const std::vector<BadClip> cases = {
      {R"([1, 2])", "/: expected an object"},
      {R"({"tracks": 3})", "/tracks"},
      {R"({"wrap": "bounce", "tracks": []})", "/wrap"},
      {R"({"tracks": [{"path": 4}]})", "/tracks/0/path"},
      {R"({"tracks": [{}, {"position": [[0, 1, 2, 3], [1, 1, 2]]}]})", "/tracks/1/position/1"},
      {R"({"tracks": [{"rotation": [[0, 1, 2, 3, 4, 5]]}]})", "/tracks/0/rotation/0"},
      {R"({"tracks": [{"scale": [[1, 1, 1, 1], [0.5, 1, 1, 1]]}]})", "/tracks/0/scale/1: key times"},
      {R"({"tracks": [{"scale": [[-1, 1, 1, 1]]}]})", "/tracks/0/scale/0"},
      {R"({"tracks": [{"scale": [[0, "1", 1, 1]]}]})", "/tracks/0/scale/0"},
      {R"({"tracks": [)", "anim/Bad.json"},
  };
  for (const BadClip& c : cases) {
    WriteAsset("anim/Bad.json", c.text);
    engine::LogCapture log;
    EXPECT_EQ(AnimationClip::LoadFile(engine::Assets::Path("anim/Bad.json")), nullptr) << c.text;
    // A bad file must give one error, not a series of them. This is an ASSERT because the next
    // lines read the first log entry, which would not exist if nothing had been logged.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.text;
    const std::string& message = log.Entries()[0].message;
    EXPECT_NE(message.find("anim/Bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
  }
}

}  // namespace
