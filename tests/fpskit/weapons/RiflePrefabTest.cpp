#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animation.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Light.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "support/GlFixture.h"

namespace {
using engine::Animation;
using engine::GameObject;

void RegisterRifleParts() {
  engine::RegisterGfxComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
}

// A copy of the shipped rifle in the active scene; the load must log nothing.
GameObject& SpawnRifle() {
  engine::LogCapture log;
  const std::shared_ptr<engine::Prefab> prefab = engine::LoadPrefabFile(engine::Assets::Path("prefabs/Rifle.json"));
  EXPECT_NE(prefab, nullptr);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
  return engine::Instantiate(*prefab);
}

class RiflePrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRifleParts();
    rifle_ = &SpawnRifle();
    animation_ = rifle_->GetComponent<Animation>();
    ASSERT_NE(animation_, nullptr);
  }
  // Model's pose `seconds` into the clip, played alone.
  const engine::Transform& PoseAt(const std::string& clip, float seconds) {
    animation_->Stop();
    EXPECT_TRUE(animation_->Play(clip)) << clip;
    animation_->Advance(seconds);
    return *rifle_->transform().Find("Model");
  }
  static bool AtRest(const engine::Transform& model) {
    return glm::length(model.LocalPosition()) < 1e-5f && std::abs(model.LocalRotation().w) > 1 - 1e-6f &&
           glm::length(model.Find("Magazine")->LocalPosition() - glm::vec3(0, -0.12f, 0.07f)) < 1e-5f;
  }

  engine::Engine engine_;  // the source tree's assets
  GameObject* rifle_ = nullptr;
  Animation* animation_ = nullptr;
};

// Its parts are drawn but never collide, so the player's own shots pass through them.
TEST_F(RiflePrefabTest, EveryPartIsDrawnWithItsColliderOff) {
  const engine::Transform& model = *rifle_->transform().Find("Model");
  EXPECT_GE(model.Children().size(), 5u);
  for (const engine::Transform* part : model.Children()) {
    const GameObject& object = part->gameObject();
    SCOPED_TRACE(object.Name());
    const auto drawn = std::ranges::any_of(object.Components(), [](const auto& c) {
      return engine::ComponentTypes::Find(typeid(*c))->name == "MeshRenderer";
    });
    EXPECT_TRUE(drawn);
    const auto* collider = object.GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsEnabled());
  }
}

// Loops close on themselves and one-shots leave the rifle where the next clip takes it up: at rest,
// or lowered after MoveOut (where MoveIn starts).
TEST_F(RiflePrefabTest, ClipsStartAndEndWhereTheNextTakesOver) {
  const struct {
    const char* clip;
    engine::ClipWrap wrap;
    bool startsAtRest, endsAtRest;
  } cases[] = {
      {"Idle", engine::ClipWrap::Loop, true, true},     {"Walk", engine::ClipWrap::Loop, true, true},
      {"Run", engine::ClipWrap::Loop, true, true},      {"Fire", engine::ClipWrap::Once, true, true},
      {"Reload", engine::ClipWrap::Once, true, true},   {"MoveIn", engine::ClipWrap::Once, false, true},
      {"MoveOut", engine::ClipWrap::Once, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    const engine::AnimationState* state = animation_->State(c.clip);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip->wrapMode, c.wrap);
    EXPECT_EQ(AtRest(PoseAt(c.clip, 0)), c.startsAtRest);
    EXPECT_EQ(AtRest(PoseAt(c.clip, state->Length())), c.endsAtRest);
  }
  const glm::vec3 out = PoseAt("MoveOut", 1).LocalPosition(), in = PoseAt("MoveIn", 0).LocalPosition();
  EXPECT_LT(glm::distance(out, in), 1e-5f);
}

// Firing kicks the rifle back with its muzzle up, reloading dips it with the magazine out, moving
// out lowers it, and walking and running bob it, running the more.
TEST_F(RiflePrefabTest, ClipsMoveTheRifleAsTheirNamesSay) {
  const engine::Transform& fire = PoseAt("Fire", 0.04f);
  EXPECT_LT(fire.LocalPosition().z, -0.05f);
  EXPECT_LT(engine::SignedAngle(fire.LocalEulerAngles().x), -5) << "muzzle up";
  const engine::Transform& reload = PoseAt("Reload", 0.8f);
  EXPECT_LT(reload.LocalPosition().y, -0.1f);
  EXPECT_LT(reload.Find("Magazine")->LocalPosition().y, -0.3f);
  EXPECT_LT(PoseAt("MoveOut", 1).LocalPosition().y, -0.2f);
  const float walk = glm::length(PoseAt("Walk", 0.2f).LocalPosition());
  const float run = glm::length(PoseAt("Run", 0.125f).LocalPosition());
  EXPECT_GT(walk, 0.01f);
  EXPECT_GT(run, 2 * walk);
}

// Real frames of the rifle side on, at rest and a few hundredths of a second into a shot.
class RiflePictureTest : public testing_support::GlFixture {
 protected:
  static constexpr int kSide = 256;
  RiflePictureTest() : GlFixture({kSide, kSide}) {}

  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    RegisterRifleParts();
    auto& camera = GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.transform().SetPosition({-1.3f, 0.05f, 0.1f});
    camera.transform().SetEulerAngles({0, 90, 0});  // looking along +x at the rifle's left side
    camera.clearColor = {0, 0, 0, 1};
    GameObject::Create("Sun").AddComponent<engine::Light>().transform().SetEulerAngles({50, 60, 0});
    rifle_ = &SpawnRifle();
  }
  // Pixels that show something other than the black background.
  static int Covered(const Image& image) {
    int covered = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) covered += image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2] > 30;
    return covered;
  }
  static int Differing(const Image& a, const Image& b) {
    int differing = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) differing += std::abs(a.rgba[i] - b.rgba[i]) > 40;
    return differing;
  }

  GameObject* rifle_ = nullptr;
};

TEST_F(RiflePictureTest, MidShotTheRifleIsKickedAwayFromItsRestingPlace) {
  const Image rest = CaptureFrame();
  ASSERT_GT(rest.width, 0);
  EXPECT_GT(Covered(rest), kSide * kSide / 50) << "the rifle fills part of the view";
  rifle_->GetComponent<Animation>()->Play("Fire");  // Fire's kick peaks 0.04 s in
  Step(1);
  const Image firing = CaptureFrame("RifleMidFire");  // kept in the test folder to look at
  EXPECT_GT(Differing(rest, firing), kSide);
}

}  // namespace
