/*
 * Moves a CharacterController through small scenes of boxes, ramps and a mesh, and checks where it
 * ends up, which flags it sets and which hits it reports. The fixture builds a floor and a player;
 * tests add obstacles, call Move directly or through Walk, which adds a downward push, and then
 * read the feet, the flags and the probe's hits. Flags describe the latest Move, while hits pile
 * up until a test clears them. Move needs no engine frame; Step is called where triggers, rigid
 * bodies or game time matter. Tests that loop over obstacles switch off the last one or restart
 * the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "ContactProbe.h"
#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
using engine::CharacterController;
using engine::CollisionFlags;
using glm::vec3;
using physics_test::Calls;
using physics_test::ContactProbe;

constexpr float kStep = 0.02f;
constexpr float kWalk = 6.0f * kStep;  // a walking step along the ground
const vec3 kGravity(0, -0.3f, 0);      // the push that keeps a walker on the ground

// Records the controller hits its object receives.
class HitProbe : public engine::Component {
 public:
  // Grows over the moves, so a test has to clear it just before the move it wants to look at.
  std::vector<engine::ControllerColliderHit> hits;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }
  std::map<std::string, int> CountByObject() const {
    std::map<std::string, int> counts;
    for (const auto& hit : hits) ++counts[hit.gameObject().Name()];
    return counts;
  }
};

// A floor whose top is y = 0 and a player standing on it: a 2 m capsule whose middle is 1 m above the
// object's position, so the position is at its feet.
class CharacterControllerTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Build();
  }
  // Leaves the player 0.1 above the floor, so it has to drop before it touches anything, and
  // points player_, controller_ and probe_ at the new objects. It must run again after
  // RestartEngine.
  void Build() {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    player_ = &Object("Player", {0, 0.1f, 0});
    controller_ = &player_->AddComponent<CharacterController>();
    controller_->center = {0, 1, 0};
    probe_ = &player_->AddComponent<HitProbe>();
  }
  vec3 Feet() const { return player_->transform().Position(); }
  // Walks `moves` times by `step` plus the downward push, as a walker does each physics step.
  void Walk(const vec3& step, int moves) {
    // No engine frame passes between these moves, and the flags left at the end are those of the
    // last one.
    for (int i = 0; i < moves; ++i) controller_->Move(step + kGravity);
  }
  // A box rising along +z at `degrees`, its top surface meeting the floor at z = `foot`.
  engine::BoxCollider& Ramp(float degrees, float foot) {
    // A turn by minus `degrees` about x lifts the +z end. (0, 0.5, -15) is the near edge of the
    // top face of a box 1 thick and 30 long; taking its rotated place away from the foot puts that
    // edge at y = 0, z = `foot`. The surface is then (z - foot) * tan(degrees) high, for example
    // 3.46 at 60 degrees and 2 m past the foot.
    const glm::quat tilt = glm::angleAxis(glm::radians(-degrees), vec3(1, 0, 0));
    auto& ramp = Box("Ramp", {0, 0, 0}, {8, 1, 30});
    ramp.transform().SetRotation(tilt);
    ramp.transform().SetPosition(vec3(0, 0, foot) - tilt * vec3(0, 0.5f, -15));
    return ramp;
  }

  engine::GameObject* player_ = nullptr;
  CharacterController* controller_ = nullptr;
  HitProbe* probe_ = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorASkinWidthAboveIt) {
  controller_->Move(kGravity);
  EXPECT_EQ(controller_->Flags(), CollisionFlags::Below);
  EXPECT_TRUE(controller_->IsGrounded());
  EXPECT_GT(Feet().y, 0.0f);
  EXPECT_LE(Feet().y, controller_->skinWidth + 1e-3f);
  const vec3 rest = Feet();
  Walk({0, 0, 0}, 20);
  EXPECT_NEAR(glm::distance(Feet(), rest), 0.0f, 1e-4f) << "standing still does not creep";
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
  Box("Wall", {2, 2, 0}, {1, 4, 40});  // its face at x = 1.5
  const vec3 diagonal = glm::normalize(vec3(1, 0, 1)) * kWalk;
  Walk(diagonal, 40);
  EXPECT_TRUE(Any(controller_->Flags() & CollisionFlags::Sides));
  EXPECT_TRUE(controller_->IsGrounded());
  // The gap may lie between 0.71 and one skin width, because the approach is at 45 degrees, where
  // diagonal.x / kWalk is 0.71.
  const float gap = 1.5f - controller_->radius - Feet().x;  // about a skin width, less by the slant
  EXPECT_LE(gap, controller_->skinWidth + 1e-3f);
  EXPECT_GE(gap, controller_->skinWidth * diagonal.x / kWalk - 1e-3f);
  EXPECT_NEAR(Feet().z, 40 * diagonal.z, 0.05f) << "the part along the wall is kept";
}

struct StepCase {
  float height;
  bool climbed;
};

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
  // The controller keeps its default step offset, so these cases hold that default to at least 0.3
  // and below 0.6.
  for (const StepCase c : {StepCase{0.2f, true}, StepCase{0.3f, true}, StepCase{0.6f, false}}) {
    SCOPED_TRACE(c.height);
    auto& step = Box("Step", {0, c.height / 2, 3}, {4, c.height, 2});  // from z = 2 to 4
    player_->transform().SetPosition({0, 0.1f, 0});
    // 25 moves of 0.12 ask for 3 m, which ends in the middle of the step if it is climbed; the far
    // edge at z = 4 is not reached.
    Walk({0, 0, kWalk}, 25);
    if (c.climbed) {
      EXPECT_NEAR(Feet().y, c.height, controller_->skinWidth + 1e-3f);
      EXPECT_GT(Feet().z, 2.5f);
      EXPECT_TRUE(controller_->IsGrounded());
    } else {
      EXPECT_LT(Feet().y, controller_->skinWidth + 1e-3f);
      EXPECT_LT(Feet().z, 2.0f);
      EXPECT_TRUE(Any(controller_->Flags() & CollisionFlags::Sides));
    }
    step.gameObject().SetActive(false);
  }
}

// A flight of ten steps, walked fast and slowly. Slowly, the lifted capsule comes down on the next
// step's edge, which the collision margin rounds, rather than on its top.
TEST_F(CharacterControllerTest, ClimbsAFlightOfStepsUpToTheStepOffset) {
  const struct {
    float rise, tread, walk;
  } cases[] = {{0.3f, 0.4f, kWalk}, {0.3f, 0.4f, kWalk / 10}, {0.2f, 0.3f, kWalk / 10}, {0.3f, 0.6f, kWalk / 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rise " << c.rise << " tread " << c.tread << " walk " << c.walk);
    std::vector<engine::GameObject*> flight;
    // Each stair is a solid column from the floor up, set right behind the one before. With rise
    // 0.3 and tread 0.4, stair 3 is 0.9 high and runs from z = 2.8 to 3.2.
    for (int i = 1; i <= 10; ++i)
      flight.push_back(
          &Box("Stair", {0, c.rise * i / 2, 2 + c.tread * (i - 0.5f)}, {4, c.rise * i, c.tread}).gameObject());
    player_->transform().SetPosition({0, 0.1f, 0});
    const float top = 2 + 10 * c.tread;
    // Stops at the first move past the far edge, where the capsule still rests on the last stair
    // and its height can be read. The limit ends the loop for a walker that gets stuck; 6 m at
    // 0.012 per move takes about 500 moves.
    for (int moves = 0; moves < 2000 && Feet().z < top; ++moves) Walk({0, 0, c.walk}, 1);
    EXPECT_GT(Feet().z, top);
    EXPECT_NEAR(Feet().y, 10 * c.rise, controller_->skinWidth + 1e-3f);
    for (engine::GameObject* stair : flight) stair->SetActive(false);
  }
}

struct SlopeCase {
  float degrees;
  bool climbed;
};

TEST_F(CharacterControllerTest, ClimbsSlopesUpToTheSlopeLimit) {
  for (const SlopeCase c : {SlopeCase{30, true}, SlopeCase{44, true}, SlopeCase{60, false}, SlopeCase{75, false}}) {
    SCOPED_TRACE(c.degrees);
    auto& ramp = Ramp(c.degrees, 2);
    player_->transform().SetPosition({0, 0.1f, 0});
    Walk({0, 0, kWalk}, 60);
    const float climbed = Feet().y;
    if (c.climbed) {
      // The round bottom touches the slope uphill of its middle, which holds the feet above the
      // surface by radius / cos(angle) - radius, about 0.39 of the radius at 44 degrees. The
      // tolerance makes room for that and for the skin width.
      EXPECT_NEAR(climbed, (Feet().z - 2) * std::tan(glm::radians(c.degrees)), 0.3f);
      EXPECT_GT(climbed, 2.0f);
      EXPECT_TRUE(controller_->IsGrounded());
    } else {
      EXPECT_LT(climbed, 0.1f);
      EXPECT_LT(Feet().z, 2.0f);
    }
    controller_->Move({0, 0, kWalk});  // pushed into it with nothing pulling down
    EXPECT_EQ(Feet().y > climbed + 1e-3f, c.climbed) << "only walkable ground lifts what pushes into it";
    ramp.gameObject().SetActive(false);
  }
}

struct FlagCase {
  const char* name;
  vec3 boxPosition, boxSize;
  vec3 displacement;
  CollisionFlags flags;
};

TEST_F(CharacterControllerTest, FlagsTellWhichSideTouched) {
  // The box at y = -5 lies beneath the floor, out of reach, in the cases that need no obstacle.
  // The wall's face is at x = 0.7 and the ceiling's underside at y = 2.2, just above the capsule's
  // top at 2.1, so moves of 0.5 reach them.
  const std::vector<FlagCase> cases = {
      {"floor", {0, -5, 0}, {1, 1, 1}, {0, -0.5f, 0}, CollisionFlags::Below},
      {"wall", {1.2f, 2, 0}, {1, 4, 4}, {0.5f, 0, 0}, CollisionFlags::Sides},
      {"ceiling", {0, 2.7f, 0}, {4, 1, 4}, {0, 0.5f, 0}, CollisionFlags::Above},
      {"wall and floor", {1.2f, 2, 0}, {1, 4, 4}, {0.5f, -0.5f, 0}, CollisionFlags::Sides | CollisionFlags::Below},
      {"open air", {0, -5, 0}, {1, 1, 1}, {0.2f, 0, 0}, CollisionFlags::None},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Box("Box", c.boxPosition, c.boxSize);
    player_->transform().SetPosition({0, 0.1f, 0});
    EXPECT_EQ(controller_->Move(c.displacement), c.flags);
    EXPECT_EQ(controller_->Flags(), c.flags);
    EXPECT_EQ(controller_->IsGrounded(), Any(c.flags & CollisionFlags::Below));
    box.gameObject().SetActive(false);
  }
}

TEST_F(CharacterControllerTest, ReportsEachColliderTouchedOncePerMove) {
  Box("WallX", {1.2f, 2, 0}, {1, 4, 6});  // a corner: faces at x = 0.7 and z = 0.7
  Box("WallZ", {0, 2, 1.2f}, {6, 4, 1});
  // Settles on the floor first; the hits of that move are then cleared, so that the counts belong
  // to the next one.
  controller_->Move(kGravity);
  probe_->hits.clear();
  controller_->Move(vec3(1, 0, 1) + kGravity);  // into both walls, over several slides
  EXPECT_EQ(probe_->CountByObject(), (std::map<std::string, int>{{"Floor", 1}, {"WallX", 1}, {"WallZ", 1}}));
  for (const auto& hit : probe_->hits) {
    SCOPED_TRACE(hit.gameObject().Name());
    EXPECT_EQ(hit.controller, controller_);
    EXPECT_NEAR(glm::length(hit.moveDirection), 1.0f, 1e-4f);
    EXPECT_LT(glm::dot(hit.moveDirection, hit.normal), 0.0f) << "it moved into the surface";
    EXPECT_GE(hit.moveLength, 0.0f);
  }
  const auto floor = std::find_if(probe_->hits.begin(), probe_->hits.end(),
                                  [](const auto& hit) { return hit.gameObject().Name() == "Floor"; });
  ASSERT_NE(floor, probe_->hits.end());
  EXPECT_NEAR(floor->normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(floor->point.y, 0.0f, 1e-3f);
  EXPECT_LT(floor->moveDirection.y, 0.0f);
}

// Walking up a walkable slope: each move goes as far across as asked, and of the slope touched on
// the way across and then below the feet, the contact reported is the one below, so that a walker
// can tell it stands on it.
TEST_F(CharacterControllerTest, WalkingUpASlopeReportsItAsGroundBelow) {
  for (const float degrees : {30.0f, 45.0f}) {
    SCOPED_TRACE(degrees);
    auto& ramp = Ramp(degrees, 2);
    controller_->slopeLimit = 50;
    // Two metres past the foot the ramp is 2 * tan(degrees) high; 0.5 more starts the capsule
    // clear of it. Three pushes of 0.3 are enough to bring it down.
    player_->transform().SetPosition({0, 2 * std::tan(glm::radians(degrees)) + 0.5f, 4});
    Walk(vec3(0), 3);
    for (const float step : {0.01f, kWalk}) {
      probe_->hits.clear();
      const float z = Feet().z;
      controller_->Move(vec3(0, 0, step) + kGravity);
      EXPECT_NEAR(Feet().z - z, step, 1e-3f) << "the slope lifts it without shortening the way across";
      ASSERT_EQ(probe_->CountByObject(), (std::map<std::string, int>{{"Ramp", 1}})) << "step " << step;
      // The normal of a plane tilted by `degrees` has y = cos(degrees), 0.87 and 0.71 here. The
      // downward moveDirection checked next tells the contact below the feet from the one met on
      // the way across.
      EXPECT_NEAR(probe_->hits[0].normal.y, std::cos(glm::radians(degrees)), 1e-3f) << "step " << step;
      EXPECT_LT(probe_->hits[0].moveDirection.y, 0.0f) << "step " << step;
    }
    ramp.gameObject().SetActive(false);
  }
}

TEST_F(CharacterControllerTest, AColliderThatIsFloorAndWallReportsTheFloor) {
  // One mesh: a floor at y = 0.2 and, facing the player, a wall at x = 1.5.
  auto mesh = std::make_shared<engine::Mesh>();
  // The mesh floor at 0.2 lies above the fixture's own floor, which keeps that one out of the
  // hits.
  mesh->SetVertices({{-5, 0.2f, -5},
                     {-5, 0.2f, 5},
                     {5, 0.2f, 5},
                     {5, 0.2f, -5},
                     {1.5f, 0, -5},
                     {1.5f, 4, -5},
                     {1.5f, 4, 5},
                     {1.5f, 0, 5}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  engine::GameObject& room = Object("Room", {0, 0, 0});
  room.AddComponent<engine::MeshFilter>().mesh = mesh;
  room.AddComponent<engine::MeshCollider>();
  player_->transform().SetPosition({0, 0.3f, 0});
  // Ten moves ask for 1.2 m along x, enough to press against the wall, so the single recorded move
  // touches both surfaces.
  Walk({kWalk, 0, kWalk}, 10);
  probe_->hits.clear();
  Walk({kWalk, 0, kWalk}, 1);
  ASSERT_EQ(probe_->hits.size(), 1u);
  EXPECT_EQ(probe_->hits[0].gameObject().Name(), "Room");
  EXPECT_NEAR(probe_->hits[0].normal.y, 1.0f, 1e-3f);
  EXPECT_TRUE(Any(controller_->Flags() & CollisionFlags::Sides)) << "the wall was touched too";
  EXPECT_TRUE(controller_->IsGrounded());
}

TEST_F(CharacterControllerTest, OnGroundTooSteepItSlidesDownAndIsNotGrounded) {
  Ramp(60, 2);
  player_->transform().SetPosition({0, 3.6f, 4});  // just above the slope, which is 3.46 high here
  controller_->Move(kGravity);
  EXPECT_FALSE(controller_->IsGrounded());
  EXPECT_TRUE(Any(controller_->Flags() & CollisionFlags::Sides));
  // A walk of zero leaves the downward push alone, so the way back towards the foot comes from the
  // slope turning that push aside.
  Walk({0, 0, 0}, 40);
  EXPECT_LT(Feet().y, 0.1f);
  EXPECT_LT(Feet().z, 2.0f) << "it slid down to the foot of the slope";
  EXPECT_TRUE(controller_->IsGrounded());
}

TEST_F(CharacterControllerTest, AShorterCapsuleFitsUnderALowBeam) {
  Box("Beam", {0, 2, 2.5f}, {4, 1, 1});  // from y = 1.5 up, z = 2 to 3
  Walk({0, 0, kWalk}, 30);
  EXPECT_LT(Feet().z, 1.5f) << "standing, it is too tall";
  EXPECT_TRUE(Any(controller_->Flags() & CollisionFlags::Sides));
  // Height and centre must change together: with the centre left at 1, a 1.2 m capsule would have
  // its bottom 0.4 above the feet. At 0.6 it stays at the feet, and the top at 1.2 passes under
  // the beam at 1.5.
  controller_->height = 1.2f;
  controller_->center = {0, 0.6f, 0};
  Walk({0, 0, kWalk}, 30);
  EXPECT_GT(Feet().z, 3.5f);
  EXPECT_LT(Feet().y, controller_->skinWidth + 1e-3f);
}

struct OverlapCase {
  const char* name;
  vec3 feet;
  std::function<void()> setUp;
};

TEST_F(CharacterControllerTest, StartingInsideSomethingPushesOut) {
  const std::vector<OverlapCase> cases = {
      {"a box at its side",
       {0, 0.05f, 0},
       [this] {
         Box("Crate", {0.8f, 1, 0});
       }},
      {"sunk into the floor", {0, -0.3f, 0}, [] {}},
      {"grown into the floor",
       {0, 1, 0},
       [this] {
         controller_->center = vec3(0);
         controller_->height = 1.0f;
         controller_->Move(kGravity);
         controller_->height = 2.0f;  // the middle stays, so the bottom goes half a metre under
       }},
      {"a platform rising into it",
       {0, 0.85f, 0},
       [this] {
         // The top rises from 0.8 to 1.1 once the player stands on it, which puts it about 0.3
         // into the capsule.
         auto& platform = Box("Platform", {0, 0.4f, 0}, {3, 0.8f, 3});
         controller_->Move(kGravity);
         platform.transform().SetPosition({0, 0.7f, 0});
       }},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases change the capsule's size or add boxes, so each gets a fresh engine. The lambdas
    // capture `this` and therefore see the pointers that Build has just set.
    RestartEngine();
    Build();
    player_->transform().SetPosition(c.feet);
    c.setUp();
    controller_->Move(kGravity);
    const vec3 middle = player_->transform().TransformPoint(controller_->center);
    // Distance from the middle to the centre of each rounded end, which is what Capsule is given.
    // The full radius is used, without the skin, and the controller itself is left out of the
    // query, as it would overlap its own capsule.
    const float half = controller_->height / 2 - controller_->radius;
    const engine::Capsule capsule{middle - vec3(0, half, 0), middle + vec3(0, half, 0), controller_->radius};
    const engine::Collider* self = controller_;
    EXPECT_TRUE(engine::Physics::CapsulePenetrations(capsule, engine::kAllLayers, false, {&self, 1}).empty());
    EXPECT_TRUE(controller_->IsGrounded());
  }
}
TEST_F(CharacterControllerTest, AWaterTriggerSeesTheBodyAndTheHeadEnterAndLeave) {
  auto& water = Box("Water", {0, 2.1f, 5}, {4, 4, 2});  // z from 4 to 6, clear of the floor
  water.isTrigger = true;
  auto& waterProbe = water.gameObject().AddComponent<ContactProbe>();
  engine::GameObject& head = Object("Head", {0, 1.6f, 0.35f}, &player_->transform());
  head.AddComponent<engine::SphereCollider>().radius = 0.25f;  // overlapping the body, out in front
  auto& headProbe = head.AddComponent<ContactProbe>();
  auto& bodyProbe = player_->AddComponent<ContactProbe>();
  float highest = 0;
  // Each move is followed by a frame, so that triggers are noticed along the way. At 0.2 a frame
  // the body spends at least ten frames crossing the 2 m of water, and 60 frames make 12 m.
  for (int frame = 0; frame < 60; ++frame) {
    controller_->Move(vec3(0, 0, 0.2f) + kGravity);
    highest = std::max(highest, Feet().y);
    Step();
  }
  EXPECT_NEAR(Feet().z, 12.0f, 1e-3f) << "neither the head nor the trigger holds the body back";
  EXPECT_LT(highest, controller_->skinWidth + 1e-3f) << "nor pushes it off the floor";
  EXPECT_EQ(bodyProbe.calls, (Calls{"enter Water", "exit Water"}));
  EXPECT_EQ(headProbe.calls, (Calls{"enter Water", "exit Water"}));
  EXPECT_THAT(waterProbe.calls,
              testing::UnorderedElementsAre("enter Player", "enter Head", "exit Player", "exit Head"));
}

TEST_F(CharacterControllerTest, RaysHitTheCapsuleOnlyFromOutside) {
  Box("Wall", {0, 1, 5}, {4, 4, 1});
  controller_->Move(kGravity);
  struct RayCase {
    const char* name;
    vec3 origin, direction;
    std::string first;
  };
  // A ray that starts within the capsule passes out of it without a hit. The third ray runs along
  // the same line as the first but starts outside, so it meets the player before the wall.
  for (const RayCase& c : {RayCase{"from its middle", {0, 1, 0}, {0, 0, 1}, "Wall"},
                           RayCase{"from its eyes", {0, 1.7f, 0}, {0, 0, 1}, "Wall"},
                           RayCase{"from in front of it", {0, 1, -3}, {0, 0, 1}, "Player"},
                           RayCase{"from above", {0, 5, 0}, {0, -1, 0}, "Player"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstHit(c.origin, c.direction), c.first);
  }
}

TEST_F(CharacterControllerTest, VelocityIsTheActualDisplacementOverGameTime) {
  Box("Wall", {0, 2, 3}, {4, 4, 1});  // its face at z = 2.5
  // A frame before each move gives it a time span to divide by. One frame is 1/60 s, so 0.1 m
  // reads as 6 m/s; after two frames the same 0.1 m reads as 3 m/s.
  Step();
  controller_->Move(kGravity);
  Step();
  controller_->Move(vec3(0.1f, 0, 0) + kGravity);
  EXPECT_NEAR(controller_->Velocity().x, 0.1f * 60, 1e-2f);
  EXPECT_NEAR(controller_->Velocity().y, 0.0f, 1e-2f) << "the push into the floor is not motion";
  Step(2);
  controller_->Move(vec3(0.1f, 0, 0) + kGravity);
  EXPECT_NEAR(controller_->Velocity().x, 0.1f * 30, 1e-2f) << "two frames since the move before";
  // Asks for 4 m towards a wall 2.5 m away, so the last moves are blocked.
  for (int i = 0; i < 40; ++i) {
    Step();
    controller_->Move(vec3(0, 0, 0.1f) + kGravity);
  }
  EXPECT_NEAR(controller_->Velocity().z, 0.0f, 1e-3f) << "a wall stopped it";
}

TEST_F(CharacterControllerTest, AMoveStartsWhereTheTransformWasCarried) {
  auto& platform = Box("Platform", {0, 0.5f, 0}, {3, 1, 3});
  player_->transform().SetPosition({0, 1.1f, 0});
  controller_->Move(kGravity);
  for (int i = 1; i <= 10; ++i) {  // the platform and its rider moved together, as a carry does
    platform.transform().SetPosition({0.1f * i, 0.5f + 0.05f * i, 0});
    // Changes the transform directly, between moves. If Move went on from a position of its own,
    // the carry would be lost and x would not reach 10 * 0.1 = 1.
    player_->transform().SetPosition(player_->transform().Position() + vec3(0.1f, 0.05f, 0));
    controller_->Move(kGravity);
    EXPECT_TRUE(controller_->IsGrounded());
  }
  EXPECT_NEAR(Feet().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Feet().y, 1.5f, controller_->skinWidth + 1e-3f);
}

TEST_F(CharacterControllerTest, SceneFilesSetItsFieldsWithinTheirRanges) {
  engine::RegisterPhysicsComponents();
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "Walker", "components": [{"type": "CharacterController",
      "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0], "stepOffset": 0.4, "slopeLimit": 50,
      "skinWidth": 0.05, "minMoveDistance": 0.002}]}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  const auto* read = Engine().ActiveScene().Find("Walker")->GetComponent<CharacterController>();
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->height, 1.8f);
  EXPECT_FLOAT_EQ(read->radius, 0.4f);
  EXPECT_EQ(read->center, vec3(0, 0.9f, 0));
  EXPECT_FLOAT_EQ(read->stepOffset, 0.4f);
  EXPECT_FLOAT_EQ(read->slopeLimit, 50);
  EXPECT_FLOAT_EQ(read->skinWidth, 0.05f);
  EXPECT_FLOAT_EQ(read->minMoveDistance, 0.002f);
  // Each value lies outside its field's range and must make the whole load fail, with an error
  // that names the field.
  for (const char* field : {R"("radius": -1)", R"("slopeLimit": 200)", R"("height": -2)", R"("skinWidth": -0.1)"}) {
    SCOPED_TRACE(field);
    engine::LogCapture log;
    WriteAsset("scenes/Second.json",
               std::string(R"({"objects": [{"name": "Walker", "components": [{"type": "CharacterController", )") +
                   field + "}]}]}");
    EXPECT_FALSE(Engine().LoadSceneNow("Second"));
    // Cuts the name out of its quotes: in the first case the closing quote is at index 7, and 7 -
    // 1 = 6 characters from index 1 give radius.
    const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name));
  }
}
TEST_F(CharacterControllerTest, RigidBodiesNeitherPushItNorArePushedByIt) {
  controller_->Move(kGravity);
  const vec3 rest = Feet();
  auto& crate = Box("Crate", {0, 0.5f, 1.5f});  // resting on the floor just ahead
  crate.gameObject().AddComponent<engine::Rigidbody>();
  auto& falling = Box("Falling", {0, 3.5f, 0}, vec3(0.6f));  // drops onto the head
  falling.gameObject().AddComponent<engine::Rigidbody>();
  Step(60);
  // The capsule's top is at about 2.0 and the box is 0.6 high, so its middle comes to rest near
  // 2.3.
  EXPECT_NEAR(falling.transform().Position().y, 2.3f, 0.1f) << "it rests on the capsule";
  EXPECT_NEAR(glm::distance(Feet(), rest), 0.0f, 1e-5f);
  const vec3 crateAt = crate.transform().Position();
  probe_->hits.clear();
  // Ten moves ask for 1.2 m, so feet short of 1.0 show that the crate stopped the walker. The
  // frames after that give a pushed crate time to drift, which the next checks rule out.
  Walk({0, 0, kWalk}, 10);
  Step(30);
  EXPECT_LT(Feet().z, 1.0f);
  EXPECT_NEAR(glm::distance(crate.transform().Position(), crateAt), 0.0f, 1e-3f);
  const auto touched = std::find_if(probe_->hits.begin(), probe_->hits.end(),
                                    [](const auto& hit) { return hit.gameObject().Name() == "Crate"; });
  ASSERT_NE(touched, probe_->hits.end());
  EXPECT_NE(touched->rigidbody(), nullptr) << "the kit pushes it from the hit";
  EXPECT_NEAR(touched->moveDirection.y, 0.0f, 1e-4f) << "touched moving across, not falling";
}

TEST_F(CharacterControllerTest, ADisplacementThatIsNotFiniteLeavesItWhereItWas) {
  controller_->Move(kGravity);
  const vec3 rest = Feet();
  const float inf = std::numeric_limits<float>::infinity();
  // The last vector has one bad component and a valid z of 1, so the whole move must be refused
  // and not just the bad part. A NaN that reached the position would carry over into each sum made
  // from it later.
  for (const vec3 bad : {vec3(inf, 0, 0), vec3(0, -inf, 0), vec3(std::nanf(""), 0, 1)}) {
    controller_->Move(bad);
    EXPECT_EQ(Feet(), rest);
    EXPECT_EQ(controller_->Velocity(), vec3(0));
  }
}
}  // namespace
