#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ContactProbe.h"
#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using engine::ForceMode;
using engine::Rigidbody;
using glm::vec3;
using physics_test::Calls;
using physics_test::ContactProbe;

class PhysicsBodyTest : public physics_test::PhysicsFixture {
 protected:
  // A unit box with a body, `height` above a floor whose top is at y = 0.
  Rigidbody& Crate(float height, bool gravity = true) {
    if (!floor_) floor_ = &Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& box = Box("Crate", {0, height + 0.5f, 0});
    auto& body = box.gameObject().AddComponent<Rigidbody>();
    body.useGravity = gravity;
    return body;
  }
  engine::BoxCollider* floor_ = nullptr;
};

TEST_F(PhysicsBodyTest, AFallingBoxComesToRestOnTheFloor) {
  Rigidbody& crate = Crate(3);
  auto& crateProbe = crate.gameObject().AddComponent<ContactProbe>();
  auto& floorProbe = floor_->gameObject().AddComponent<ContactProbe>();
  Step(30);  // half a second: still falling
  EXPECT_LT(crate.velocity().y, -3.0f);
  EXPECT_TRUE(crateProbe.calls.empty());
  Step(150);
  const vec3 p = crate.transform().Position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(crate.velocity()), 0.05f);
  EXPECT_GT(std::abs(glm::dot(crate.transform().Rotation(), glm::quat(1, 0, 0, 0))), 0.9999f) << "lands flat";
  EXPECT_EQ(crateProbe.calls, Calls{"collide Floor"});
  EXPECT_EQ(floorProbe.calls, Calls{"collide Crate"});
  // It hit the floor from above at about sqrt(2 g h).
  EXPECT_NEAR(crateProbe.lastCollision.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(crateProbe.lastCollision.point.y, 0.0f, 0.05f);
  EXPECT_LT(crateProbe.lastCollision.relativeVelocity.y, -6.0f);
  EXPECT_NEAR(floorProbe.lastCollision.normal.y, -1.0f, 1e-3f);
  EXPECT_GT(floorProbe.lastCollision.relativeVelocity.y, 6.0f);
  // A cast meets it where it rests.
  EXPECT_NEAR(engine::Physics::Raycast(vec3(0, 5, 0), vec3(0, -1, 0))->distance, 4.0f, 0.02f);
  // Lifted away it parts from the floor.
  crate.transform().SetPosition({0, 5, 0});
  Step(2);
  EXPECT_EQ(crateProbe.calls, (Calls{"collide Floor", "part Floor"}));
}

TEST_F(PhysicsBodyTest, AForceOffItsCentreMovesAndTurnsIt) {
  Rigidbody& crate = Crate(10, false);
  crate.mass = 2;
  Step();
  crate.AddForceAtPosition({0, 0, 4}, crate.transform().Position() + vec3(0.5f, 0, 0), ForceMode::Impulse);
  EXPECT_NEAR(crate.velocity().z, 2.0f, 1e-4f);  // 4 N s on 2 kg
  EXPECT_LT(crate.angularVelocity().y, -1.0f);   // pushing +z at its right side turns it toward -x
  Step(30);
  const vec3 p = crate.transform().Position();
  EXPECT_NEAR(p.z, 1.0f, 0.1f);
  EXPECT_NEAR(p.y, 10.5f, 1e-3f);
  EXPECT_LT(crate.transform().Forward().x, -0.1f);
}

TEST_F(PhysicsBodyTest, ForceModesScaleByMassOrNot) {
  struct Case {
    ForceMode mode;
    int steps;
    float expected;  // velocity after a push of 6 on a body of 3 kg
  } cases[] = {{ForceMode::Force, 1, 6.0f / 3 * 0.02f}, {ForceMode::Impulse, 0, 2}, {ForceMode::VelocityChange, 0, 6}};
  for (const Case& c : cases) {
    Rigidbody& crate = Crate(10, false);
    crate.mass = 3;
    Step(2);
    crate.AddForce({6, 0, 0}, c.mode);
    Step(c.steps * 2);  // a frame is shorter than a step
    EXPECT_NEAR(crate.velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    engine::Destroy(crate.gameObject());
  }
}

TEST_F(PhysicsBodyTest, AScriptThatMovesABodyTeleportsIt) {
  Rigidbody& crate = Crate(0);
  Step(10);
  crate.transform().SetPosition({3, 4, 0});
  Step(2);
  EXPECT_NEAR(crate.transform().Position().x, 3.0f, 1e-3f);
  EXPECT_GT(crate.transform().Position().y, 3.5f);
  crate.SetVelocity({0, 5, 0});
  EXPECT_NEAR(crate.velocity().y, 5.0f, 1e-5f);
  Step(2);
  EXPECT_GT(crate.transform().Position().y, 4.0f);
}

TEST_F(PhysicsBodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
  Rigidbody& ball = Crate(0);
  auto& pusher = Box("Pusher", {-3, 0.5f, 0});
  auto& body = pusher.gameObject().AddComponent<Rigidbody>();
  body.isKinematic = true;
  Step(10);
  for (int i = 0; i < 80; ++i) {  // about 66 steps; the last move asked before a step counts
    body.MovePosition(pusher.transform().Position() + vec3(0.05f, 0, 0));
    Step();
  }
  EXPECT_NEAR(pusher.transform().Position().y, 0.5f, 1e-5f) << "gravity does not move it";
  EXPECT_GT(pusher.transform().Position().x, 0.2f);
  EXPECT_GT(ball.transform().Position().x, 1.0f) << "pushed along";
}

TEST_F(PhysicsBodyTest, WithoutGravityItFloats) {
  Rigidbody& crate = Crate(5, false);
  Step(60);
  EXPECT_NEAR(crate.transform().Position().y, 5.5f, 1e-4f);
  crate.useGravity = true;
  Step(30);
  EXPECT_LT(crate.transform().Position().y, 5.0f);
}

}  // namespace
