#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "WeaponRigFixture.h"
#include "engine/core/GameObject.h"
#include "fpskit/core/FPS_Events.h"

namespace {
using fpskit::FPS_Events;

// Idle and Move play on "Gun", Fire, MoveIn and MoveOut on "Weapon".
class O_WeaponAnimationTest : public weapons_test::WeaponRigFixture {
 protected:
  void SetUp() override {
    WeaponRigFixture::SetUp();
    WriteClip("Idle", 2, true);
    WriteClip("Move", 1, true);
    WriteClip("Fire", 0.25f);
    WriteClip("MoveIn", 0.5f);
    WriteClip("MoveOut", 0.5f);
    ASSERT_TRUE(LoadRig(R"("weaponAnimation": {"movementAnimObj": "Gun", "weaponAnimObj": "Weapon",
        "w_Idle": "clips/Idle.json", "w_Move": "clips/Move.json", "w_Fire": "clips/Fire.json",
        "w_MoveIn": "clips/MoveIn.json", "w_MoveOut": "clips/MoveOut.json"})"));
  }
  fpskit::O_WeaponAnimation& WeaponAnimation() { return Rig().weaponAnimation; }
};

TEST_F(O_WeaponAnimationTest, ClipsGoToTheirAnimations) {
  for (const char* clip : {"Idle", "Move"}) {
    EXPECT_NE(Anim("Gun").State(clip), nullptr) << clip;
    EXPECT_EQ(Anim("Weapon").State(clip), nullptr) << clip;
  }
  for (const char* clip : {"Fire", "MoveIn", "MoveOut"}) {
    EXPECT_NE(Anim("Weapon").State(clip), nullptr) << clip;
    EXPECT_EQ(Anim("Gun").State(clip), nullptr) << clip;
  }
}

// Stick input fades the move clip in at its length's speed and the idle clip out, and back again
// at rest, as often as the input changes.
TEST_F(O_WeaponAnimationTest, MovementInputBlendsBetweenIdleAndMove) {
  const struct {
    glm::vec3 input;
    float idleWeight, moveWeight, moveSpeed;
  } steps[] = {
      {{0, 0, 0}, 0.5f, 0, 0},          {{0, 0, 1}, 0, 0.2f, 1},
      {{0, 0, 0}, 0.5f, 0, 0},          {{1, 0, 1}, 0, 0.2f, std::sqrt(2.0f)},
      {{0.3f, 0, 0.4f}, 0, 0.2f, 0.5f}, {{0, 0, 0}, 0.5f, 0, 0},
  };
  for (const auto& s : steps) {
    FPS_Events::InputMovementVector(s.input);
    Step(60);
    SCOPED_TRACE(s.input.x + s.input.z);
    EXPECT_NEAR(State("Idle").weight, s.idleWeight, 1e-4f);
    EXPECT_NEAR(State("Move").weight, s.moveWeight, 1e-4f);
    EXPECT_NEAR(State("Move").speed, s.moveSpeed, 1e-5f);
  }
  EXPECT_FALSE(Playing("Move")) << "faded out at rest";
}

// Every shot the hub publishes plays the fire clip, also after the last one has ended.
TEST_F(O_WeaponAnimationTest, EveryHubShotPlaysTheFireClip) {
  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(shot);
    FPS_Events::WeaponFire();
    EXPECT_TRUE(Playing("Fire", "Weapon"));
    EXPECT_FLOAT_EQ(State("Fire", "Weapon").targetWeight, 0.01f);
    Step(5);
    EXPECT_GT(Object("Weapon/Model").transform().LocalPosition().x, 0) << "the clip moves the model";
    Step(20);
    EXPECT_FALSE(Playing("Fire", "Weapon")) << "ended";
  }
}

TEST_F(O_WeaponAnimationTest, ShowingAndHidingBlendTheirClipsIn) {
  WeaponAnimation().ShowWeapon();
  EXPECT_TRUE(Playing("MoveIn", "Weapon"));
  EXPECT_FLOAT_EQ(State("MoveIn", "Weapon").targetWeight, 0.1f);
  WeaponAnimation().HideWeapon();
  EXPECT_TRUE(Playing("MoveOut", "Weapon"));
  EXPECT_FLOAT_EQ(State("MoveOut", "Weapon").targetWeight, 0.1f);
}

// Enabling twice listens once, so one disable ends the listening: a shot or a move published
// after disabling changes nothing.
TEST_F(O_WeaponAnimationTest, ADisabledOwnerHearsNoShotsOrMoves) {
  ASSERT_TRUE(WeaponAnimation().enabled);
  WeaponAnimation().Enable();
  Rig().SetEnabled(false);
  EXPECT_FALSE(WeaponAnimation().enabled);
  FPS_Events::WeaponFire();
  FPS_Events::InputMovementVector({0, 0, 1});
  EXPECT_FALSE(Anim("Weapon").IsPlaying());
  EXPECT_FALSE(Anim("Gun").IsPlaying());
  Rig().SetEnabled(true);
  FPS_Events::WeaponFire();
  EXPECT_TRUE(Playing("Fire", "Weapon"));
}

// A copied rig (a spawned gun) listens on its own, to its own animations, whatever the original does.
TEST_F(O_WeaponAnimationTest, ACopiedOwnerListensOnItsOwn) {
  engine::GameObject& copy = engine::Instantiate(Object("Rig"));
  const fpskit::O_WeaponAnimation& copied = copy.GetComponent<weapons_test::WeaponRig>()->weaponAnimation;
  EXPECT_TRUE(copied.enabled);
  Rig().SetEnabled(false);
  FPS_Events::WeaponFire();
  EXPECT_TRUE(Playing("Fire", "Weapon"));
}

}  // namespace
