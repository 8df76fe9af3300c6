/*
 * Checks the ray, sphere and capsule casts and the penetration query against small scenes whose
 * distances can be worked out by hand. A test places colliders through the fixture's helpers and
 * queries them at once, without a physics step, so it also relies on new and moved colliders being
 * visible immediately; only a changed collider size is given frames to take effect. Colliders
 * usually share one line of travel, so the name of the first hit shows which of them were skipped.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using engine::Physics;
using glm::vec3;
using physics_test::PhysicsFixture;

using PhysicsQueryTest = PhysicsFixture;

// Compares each component within 1e-4. Sphere and capsule results are less exact, so callers round
// those to hundredths first: 0.004 becomes 0 and passes, while 0.006 becomes 0.01 and fails.
void ExpectNear(const vec3& actual, const vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Expected points are the centre less the half extent: the box at z = 10 with size 2 is met at 9,
// the sphere of radius 1.5 at 8.5.
TEST_F(PhysicsQueryTest, RayHitsTheNearFaceOfEachShape) {
  Box("Box", {0, 0, 10}, {2, 2, 2});
  Object("Sphere", {10, 0, 10}).AddComponent<engine::SphereCollider>().radius = 1.5f;
  auto& capsule = Object("Capsule", {20, 0, 10}).AddComponent<engine::CapsuleCollider>();
  capsule.direction = 0;  // lying along x: the ray meets its side
  // The height keeps its default. The last case needs the round end at x = 21, one unit from the
  // centre, so that default must give a total length of 2 with the caps included.
  capsule.radius = 0.5f;
  struct Case {
    vec3 origin, direction;
    std::string name;
    vec3 point, normal;
    // In world units, whatever the length of the direction: from y = 5 down to the box's top at y
    // = 1 is 4, although the direction (0, -2, 0) covers that in 2 of its own lengths.
    float distance;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "Box", {0, 0, 9}, {0, 0, -1}, 9},
      {{0, 5, 10}, {0, -2, 0}, "Box", {0, 1, 10}, {0, 1, 0}, 4},  // direction need not be unit
      {{10, 0, 0}, {0, 0, 1}, "Sphere", {10, 0, 8.5f}, {0, 0, -1}, 8.5f},
      {{20, 0, 0}, {0, 0, 1}, "Capsule", {20, 0, 9.5f}, {0, 0, -1}, 9.5f},
      {{30, 0, 10}, {-1, 0, 0}, "Capsule", {21, 0, 10}, {1, 0, 0}, 9},  // its round end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction);
    // Stops the test on a miss, because the lines below dereference the optional.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), c.name);
    ExpectNear(hit->point, c.point);
    ExpectNear(hit->normal, c.normal);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  }
}

TEST_F(PhysicsQueryTest, DistanceAndDirectionLimitTheRay) {
  Box("Box", {0, 0, 10});
  // The unit box at z = 10 has its near face at 9.5, so a ray of 9.6 reaches it and one of 9.4
  // falls short.
  EXPECT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 9.6f));
  EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 9.4f));
  // A zero or negative length, and a direction of zero length, count as an ordinary miss and not
  // as an error.
  EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), 0.0f));
  EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), -5.0f));
  EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0)));
  EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, -1)));
  EXPECT_FALSE(Physics::SphereCast(vec3(0), 0.5f, vec3(0, 0, 1), 0.0f));
}

// Three boxes stand on one ray, each on its own layer, and bit n of a mask selects layer n. "Far"
// keeps the layer it was created with, which the mask 1u << 0 shows to be layer 0.
TEST_F(PhysicsQueryTest, LayerMasksChooseWhatRaysHit) {
  Box("Near", {0, 0, 5}).gameObject().SetLayer(engine::kIgnoreRaycastLayer);
  Box("Middle", {0, 0, 10}).gameObject().SetLayer(8);
  Box("Far", {0, 0, 15});
  struct Case {
    uint32_t mask;
    std::string first;
  } cases[] = {
      {engine::kDefaultRaycastLayers, "Middle"},  // "Ignore Raycast" skipped
      {engine::kAllLayers, "Near"},
      {1u << 0, "Far"},
      {1u << 8, "Middle"},
      {1u << 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstHit(vec3(0), {0, 0, 1}, c.mask), c.first) << std::hex << c.mask;
  // Called without a mask, so this checks that the sphere cast's default also passes over "Near".
  const auto sphereHit = Physics::SphereCast(vec3(0), 0.25f, vec3(0, 0, 1));
  ASSERT_TRUE(sphereHit);
  EXPECT_EQ(sphereHit->gameObject().Name(), "Middle");
}

// The trigger stands in front of the wall, so getting "Wall" proves that the cast went through it.
TEST_F(PhysicsQueryTest, TriggersAreHitOnlyWhenAsked) {
  Box("Water", {0, 0, 5}).isTrigger = true;
  Box("Wall", {0, 0, 10});
  EXPECT_EQ(FirstHit(vec3(0), {0, 0, 1}), "Wall");
  EXPECT_EQ(FirstHit(vec3(0), {0, 0, 1}, engine::kDefaultRaycastLayers, true), "Water");
  EXPECT_EQ(Physics::SphereCast(vec3(0), 0.2f, vec3(0, 0, 1))->gameObject().Name(), "Wall");
  EXPECT_EQ(Physics::SphereCast(vec3(0), 0.2f, vec3(0, 0, 1), engine::kInfinity, engine::kDefaultRaycastLayers, true)
                ->gameObject()
                .Name(),
            "Water");
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderNearestFirst) {
  // Made in an order unlike their distances.
  Box("C", {0, 0, 30});
  Box("A", {0, 0, 10});
  Box("B", {0, 0, 20}).isTrigger = true;
  // Its near side is at x = 4.5, so a ray along x = 0 misses it even though its depth lies between
  // A and B.
  Box("Aside", {5, 0, 15});
  std::vector<std::string> names;
  for (const auto& hit : Physics::RaycastAll(vec3(0), vec3(0, 0, 1), engine::kInfinity, engine::kAllLayers, true))
    names.push_back(hit.gameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  // Within 25 units lie A at 9.5 and B at 19.5, while C begins at 29.5. Triggers are left out by
  // default, so only A counts.
  EXPECT_EQ(Physics::RaycastAll(vec3(0), vec3(0, 0, 1), 25.0f).size(), 1u);  // B is a trigger
}

// Shots leave from inside the shooter's own capsule, and standing up casts up from inside it.
TEST_F(PhysicsQueryTest, CastsIgnoreTheColliderTheyStartInside) {
  auto& player = Object("Player", {0, 0, 0}).AddComponent<engine::CapsuleCollider>();
  // Centred on the origin, the capsule reaches from y = -1 to y = 1, so the origins at y = 0 and y
  // = 0.5 are both inside it.
  player.height = 2;
  Object("Ball", {3, 0, 0}).AddComponent<engine::SphereCollider>().radius = 1;
  Box("Crate", {6, 0, 0}, {2, 2, 2});
  Box("Ceiling", {0, 5, 0}, {10, 1, 10});
  Box("Wall", {0, 0, 10}, {20, 10, 1});
  struct Case {
    vec3 origin, direction;
    std::string first;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "Wall"},        // from inside the capsule
      {{3, 0, 0}, {0, 0, 1}, "Wall"},        // from inside the sphere
      {{6, 0, 0}, {0, 0, 1}, "Wall"},        // from inside the box
      {{6, 0, 0}, {-1, 0, 0}, "Ball"},       // out of the box, toward the next one
      {{0, 0.5f, 0}, {0, 1, 0}, "Ceiling"},  // up out of the capsule
  };
  for (const Case& c : cases) EXPECT_EQ(FirstHit(c.origin, c.direction), c.first) << c.origin.x;
  // Standing up: a sphere of the capsule's radius cast up from the capsule's centre.
  const auto up = Physics::SphereCast(vec3(0), 0.5f, vec3(0, 1, 0), 10.0f);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->gameObject().Name(), "Ceiling");
  // The ceiling's underside is at 5 - 0.5 = 4.5. The sphere's centre stops its radius of 0.5 short
  // of that, so the distance is 4, while the reported point lies on the ceiling itself and the
  // normal faces back down at the caster.
  EXPECT_NEAR(up->distance, 4.0f, 0.01f);
  EXPECT_NEAR(up->point.y, 4.5f, 0.01f);
  EXPECT_NEAR(up->normal.y, -1.0f, 0.01f);
}

// The distance is how far the centre travels, not how far away the surface is: from y = 5 the
// centre stops at y = 0.5 above the floor's top at 0, which is 4.5.
TEST_F(PhysicsQueryTest, SphereCastTravelsUntilTheSphereTouches) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  const auto hit = Physics::SphereCast(vec3(1, 5, 2), 0.5f, vec3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
  ExpectNear(glm::round(hit->point * 100.0f) / 100.0f, vec3(1, 0, 2));
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  // Passing beside it: a sphere wider than the gap still touches.
  Box("Post", {3, 5, 0});
  // The post's near side is at x = 2.5. A path at x = 1.6 leaves a gap of 0.9, less than the
  // radius of 1, so it touches; a path at x = 1.4 leaves 1.1, more than the radius of 0.5, so it
  // passes.
  EXPECT_TRUE(Physics::SphereCast(vec3(1.6f, 5, -5), 1.0f, vec3(0, 0, 1), 10.0f));
  EXPECT_FALSE(Physics::SphereCast(vec3(1.4f, 5, -5), 0.5f, vec3(0, 0, 1), 10.0f));
}

// A platform a script moves and turns each frame is where its transform says when cast against,
// before any physics step has run.
TEST_F(PhysicsQueryTest, StaticCollidersAreWhereTheirTransformIs) {
  auto& platform = Box("Platform", {0, 0, 10}, {4, 1, 1});
  EXPECT_EQ(FirstHit(vec3(0), {0, 0, 1}), "Platform");
  platform.transform().SetPosition({20, 0, 10});
  EXPECT_EQ(FirstHit(vec3(0), {0, 0, 1}), "");
  EXPECT_EQ(FirstHit({20, 0, 0}, {0, 0, 1}), "Platform");
  platform.transform().SetEulerAngles({0, 90, 0});  // now long along z
  const auto hit = Physics::Raycast(vec3(20, 0, 0), vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  // The size of 4 along local x now lies along z, so the near end is at 10 - 2 = 8.
  EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
  // Scale and a parent's motion count too.
  engine::GameObject& holder = Object("Holder", {0, 0, 0});
  // The holder is still at the origin with no scale or turn, so parenting moves nothing. Doubling
  // its scale then puts the platform at (40, 0, 20) with a half length of 4, and the ray meets it
  // at 16.
  platform.transform().SetParent(&holder.transform());
  holder.transform().SetLocalScale(vec3(2));
  EXPECT_NEAR(Physics::Raycast(vec3(40, 0, 0), vec3(0, 0, 1))->distance, 16.0f, 1e-3f);
  // A changed size counts from the next physics step.
  platform.size = {2, 1, 1};
  // A frame is shorter than a physics step, so two frames are run to be sure of one. The new half
  // length is 1, doubled by the holder to 2, which gives 20 - 2 = 18.
  Step(2);
  EXPECT_NEAR(Physics::Raycast(vec3(40, 0, 0), vec3(0, 0, 1))->distance, 18.0f, 1e-3f);
  platform.gameObject().SetActive(false);
  EXPECT_EQ(FirstHit({40, 0, 0}, {0, 0, 1}), "");
  // Active again before the component is disabled, so that the last check depends on SetEnabled
  // alone.
  platform.gameObject().SetActive(true);
  platform.SetEnabled(false);
  EXPECT_EQ(FirstHit({40, 0, 0}, {0, 0, 1}), "");
}

TEST_F(PhysicsQueryTest, ColliderOnAChildOfABodyIsPartOfIt) {
  engine::GameObject& car = Object("Car", {0, 0, 10});
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  auto& bumper = Object("Bumper", {0, 0, -2}, &car.transform()).AddComponent<engine::BoxCollider>();
  const auto hit = Physics::Raycast(vec3(0), vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  // The hit names both sides of the pair: the collider and transform are the child's, the rigid
  // body is the one found on its parent.
  EXPECT_EQ(hit->collider, &bumper);
  EXPECT_EQ(hit->rigidbody(), &body);
  EXPECT_EQ(&hit->transform(), &bumper.transform());
  // The bumper is at 10 - 2 = 8 in the world and its near face half a unit closer.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  // The body's child moves with it.
  car.transform().SetPosition({0, 0, 20});
  // No step runs after the move, so the cast has to pick up the body's new transform by itself: 20
  // - 2 - 0.5 = 17.5.
  EXPECT_NEAR(Physics::Raycast(vec3(0), vec3(0, 0, 1))->distance, 17.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, MeshColliderIsHitOnItsFrontFaces) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});  // facing up in the engine's left-handed space
  engine::GameObject& ground = Object("Ground", {0, 0, 0});
  ground.AddComponent<engine::MeshFilter>().mesh = mesh;
  // The collider is not handed a mesh; the shape that the casts meet is the one set on the
  // MeshFilter beside it.
  ground.AddComponent<engine::MeshCollider>();
  // Stretches the quad's edges from 1 to 5 in x and z, so a ray at x = 4 hits only if the scale is
  // applied, and one at x = 6 still misses.
  ground.transform().SetLocalScale(vec3(5, 1, 5));
  const auto down = Physics::Raycast(vec3(4, 3, 4), vec3(0, -1, 0));
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
  EXPECT_NEAR(std::abs(down->normal.y), 1.0f, 1e-4f);
  const bool fromBelow = Physics::Raycast(vec3(4, -3, 4), vec3(0, 1, 0)).has_value();
  EXPECT_NE(fromBelow, true) << "back faces are not hit";
  EXPECT_FALSE(Physics::Raycast(vec3(6, 3, 4), vec3(0, -1, 0)));  // beyond its scaled edge
  EXPECT_TRUE(Physics::SphereCast(vec3(4, 3, 4), 0.5f, vec3(0, -1, 0)));
}

TEST_F(PhysicsQueryTest, CapsuleCastSkipsTheIgnoredCollidersAndReportsPenetrations) {
  auto& self = Object("Self", {0, 1, 0}).AddComponent<engine::CapsuleCollider>();
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Wall", {0, 1, 3}, {4, 4, 1});
  // Given by the centres of its two end spheres and a radius, so it spans y = 0 to y = 2 and just
  // touches the floor.
  const engine::Capsule capsule{{0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f};
  const engine::Collider* ignore[] = {&self};
  const auto forward = Physics::CapsuleCast(capsule, {0, 0, 1}, 5.0f, engine::kDefaultRaycastLayers, false, ignore);
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->gameObject().Name(), "Wall");
  // The wall's near face is at z = 2.5 and the capsule's front at z = 0.5.
  EXPECT_NEAR(forward->distance, 2.0f, 0.01f);
  // Resting on the floor: moving down meets it at once, moving along it meets nothing.
  const auto down = Physics::CapsuleCast(capsule, {0, -1, 0}, 1.0f, engine::kDefaultRaycastLayers, false, ignore);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->gameObject().Name(), "Floor");
  EXPECT_NEAR(down->distance, 0.0f, 0.01f);
  EXPECT_FALSE(Physics::CapsuleCast(capsule, {1, 0, 0}, 1.0f, engine::kDefaultRaycastLayers, false, ignore));
  // Touching is not penetrating: the capsule stands on the floor with no depth, so nothing is
  // reported.
  EXPECT_TRUE(Physics::CapsulePenetrations(capsule, engine::kDefaultRaycastLayers, false, ignore).empty());

  const engine::Capsule sunk{{0, 0.3f, 2.3f}, {0, 1.3f, 2.3f}, 0.5f};  // 0.2 into the floor, 0.3 into the wall
  auto found = Physics::CapsulePenetrations(sunk, engine::kDefaultRaycastLayers, false, ignore);
  ASSERT_EQ(found.size(), 2u);
  // Sorted by depth so that the checks below need no particular order from the query: the floor at
  // 0.2 comes before the wall at 0.3.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  EXPECT_EQ(found[0].collider->gameObject().Name(), "Floor");
  EXPECT_NEAR(found[0].distance, 0.2f, 0.01f);
  // The direction leads out of the other collider, up from the floor and back along -z from the
  // wall, so moving the capsule along it by the distance ends that overlap.
  ExpectNear(glm::round(found[0].direction * 100.0f) / 100.0f, vec3(0, 1, 0));
  EXPECT_EQ(found[1].collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(found[1].distance, 0.3f, 0.01f);
  ExpectNear(glm::round(found[1].direction * 100.0f) / 100.0f, vec3(0, 0, -1));
  // Without the ignore list its own capsule counts (the floor it only touches does not).
  found = Physics::CapsulePenetrations(capsule, engine::kDefaultRaycastLayers, false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].collider, &self);
  // A mask of 0 selects no layer, so even a capsule sunk into two colliders finds nothing.
  EXPECT_TRUE(Physics::CapsulePenetrations(sunk, 0, false).empty());
}

}  // namespace
