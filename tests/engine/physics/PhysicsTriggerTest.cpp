/*
 * Checks that entering and leaving a trigger is reported once to each side, whether the visitor is
 * a falling body, a collider moved by its transform, or one that is disabled, deactivated or
 * destroyed while inside. The set-up places a water trigger reaching from -2 to 2 on each axis
 * with a probe on it. Tests then step the engine and compare whole call lists, so a repeated or
 * missing call fails them.
 */
#include <gtest/gtest.h>

#include "ContactProbe.h"
#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using glm::vec3;
using physics_test::Calls;
using physics_test::ContactProbe;

// A static "Water" trigger, and the probes that watch it and a visitor.
class PhysicsTriggerTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    water_ = &Box("Water", {0, 0, 0}, {4, 4, 4});
    water_->isTrigger = true;
    waterProbe_ = &water_->gameObject().AddComponent<ContactProbe>();
  }
  engine::BoxCollider* water_ = nullptr;
  ContactProbe* waterProbe_ = nullptr;
};

TEST_F(PhysicsTriggerTest, AFallingBodyEntersAndLeavesOnce) {
  engine::GameObject& ball = Object("Ball", {0, 4, 0});
  ball.AddComponent<engine::SphereCollider>().radius = 0.5f;
  ball.AddComponent<engine::Rigidbody>();
  auto& ballProbe = ball.AddComponent<ContactProbe>();
  // Three quarters of a second of free fall covers about 2.8 units, which brings the ball from y =
  // 4 to about 1.2, inside the water. The 60 frames that follow take it well below the bottom at
  // -2.
  Step(45);
  EXPECT_EQ(ballProbe.calls, Calls{"enter Water"});
  EXPECT_EQ(waterProbe_->calls, Calls{"enter Ball"});
  EXPECT_LT(ball.transform().Position().y, 2.0f) << "a trigger does not hold it up";
  Step(60);
  EXPECT_EQ(ballProbe.calls, (Calls{"enter Water", "exit Water"}));
  EXPECT_EQ(waterProbe_->calls, (Calls{"enter Ball", "exit Ball"}));
}

// A player moved by its own controller: a small collider on its head object, no rigid body anywhere.
TEST_F(PhysicsTriggerTest, AColliderOnAChildMovedByItsTransformEntersAndLeaves) {
  engine::GameObject& player = Object("Player", {0, 6, 0});
  engine::GameObject& head = Object("Head", {0, 1, 0}, &player.transform());
  head.AddComponent<engine::SphereCollider>().radius = 0.2f;
  auto& headProbe = head.AddComponent<ContactProbe>();
  auto& playerProbe = player.AddComponent<ContactProbe>();
  Step(5);
  EXPECT_TRUE(headProbe.calls.empty());
  // The head starts at y = 7 and sinks 0.3 a frame for 40 frames, ending at -5. The steps are
  // small against the water's depth of 4, so it cannot jump across without being seen inside.
  for (int frame = 0; frame < 40; ++frame) {  // down through the water and out below it
    player.transform().SetPosition(player.transform().Position() - vec3(0, 0.3f, 0));
    Step();
  }
  EXPECT_EQ(headProbe.calls, (Calls{"enter Water", "exit Water"}));
  EXPECT_EQ(waterProbe_->calls, (Calls{"enter Head", "exit Head"}));
  EXPECT_TRUE(playerProbe.calls.empty()) << "the parent has no rigid body, so it is not told";
}

TEST_F(PhysicsTriggerTest, LeavingTheWorldWhileInsideEndsTheOverlapOnce) {
  enum class Leave { DisableCollider, DeactivateObject, DestroyObject };
  for (Leave leave : {Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject}) {
    SCOPED_TRACE(static_cast<int>(leave));
    // The water and its probe outlive each pass, so the calls of the previous diver have to be
    // dropped.
    waterProbe_->calls.clear();
    auto& diver = Box("Diver", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& diverProbe = diver.gameObject().AddComponent<ContactProbe>();
    Step(3);
    ASSERT_EQ(waterProbe_->calls, Calls{"enter Diver"});
    ASSERT_EQ(diverProbe.calls, Calls{"enter Water"});
    switch (leave) {
      case Leave::DisableCollider:
        diver.SetEnabled(false);
        // Checked before any step: disabling the collider tells the diver at once.
        EXPECT_EQ(diverProbe.calls, (Calls{"enter Water", "exit Water"}));
        break;
      case Leave::DeactivateObject:
        diver.gameObject().SetActive(false);
        break;
      case Leave::DestroyObject:
        engine::Destroy(diver.gameObject());
        break;
    }
    Step(3);
    // The frames since then must not report the same exit a second time.
    EXPECT_EQ(waterProbe_->calls, (Calls{"enter Diver", "exit Diver"}));
    if (leave == Leave::DisableCollider) {  // back inside
      diver.SetEnabled(true);
      Step(3);
      // Enabling the collider while it is already inside counts as a fresh entry.
      EXPECT_EQ(waterProbe_->calls, (Calls{"enter Diver", "exit Diver", "enter Diver"}));
    }
    // The third case has destroyed its diver already. The frame after this lets the old diver's
    // exit arrive before the next pass clears the list.
    if (leave != Leave::DestroyObject) engine::Destroy(diver.gameObject());
    Step();
  }
}

TEST_F(PhysicsTriggerTest, TwoStaticCollidersWithoutATriggerAreNotTold) {
  // The rock reaches up to y = 10.5 and the stone down to y = 10, so they do overlap, far above
  // the water. The silence is therefore not for lack of contact.
  Box("Rock", {0, 10, 0}).gameObject().AddComponent<ContactProbe>();
  auto& stone = Box("Stone", {0, 10.5f, 0});
  auto& probe = stone.gameObject().AddComponent<ContactProbe>();
  Step(5);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_TRUE(waterProbe_->calls.empty());
}

}  // namespace
