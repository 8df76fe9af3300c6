#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/fx/FxRegistration.h"
#include "engine/fx/TextMesh.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/input/InputModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/WheelCollider.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/arena/CartShuttle.h"
#include "fpskit/core/M_AgentControl.h"
#include "fpskit/core/M_Agent_Regular.h"
#include "fpskit/weapons/FPS_Weapons.h"
#include "fpskit/arena/MovingPlatform.h"
#include "fpskit/vehicles/M_VehicleMotor.h"
#include "fpskit/weapons/M_Surface.h"

namespace {
using engine::GameObject;

struct Box {
  glm::vec3 min{1e9f}, max{-1e9f};
};

// The world box around an object's unit cube.
Box WorldBox(const GameObject& object) {
  Box box;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) - 0.5f, (corner >> 1 & 1) - 0.5f, (corner >> 2 & 1) - 0.5f);
    const glm::vec3 p = object.transform().TransformPoint(local);
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

// The shipped arenas, each run for a second of frames as the program runs them.
class ArenaScenesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    engine::RegisterGfxComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterFxComponents();
    engine::RegisterAudioComponents();
    fpskit::RegisterFpsKitComponents();
    engine_.AddModule(std::make_unique<engine::InputModule>(engine_.Options()));
    engine_.AddModule(std::make_unique<engine::PhysicsModule>());
    ASSERT_TRUE(engine_.LoadSceneNow(GetParam()));
  }

  // The objects of that name anywhere in the scene's hierarchy.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& object : engine_.ActiveScene().Objects())
      if (object->Name() == name) found.push_back(object.get());
    return found;
  }
  GameObject& One(const std::string& name) {
    const std::vector<GameObject*> found = Named(name);
    EXPECT_EQ(found.size(), 1u) << name;
    if (found.empty()) throw std::runtime_error("no object named " + name);
    return *found[0];
  }

  engine::LogCapture log_;
  engine::Engine engine_;  // the source tree's assets
};

TEST_P(ArenaScenesTest, LoadsAndRunsWithoutAWord) {
  for (int i = 0; i < 60; ++i) engine_.Frame(1.0f / 60.0f);
  EXPECT_EQ(log_.Entries().size(), 0u) << log_.Entries()[0].message;
  EXPECT_EQ(engine_.ActiveScene().BuildIndex(), GetParam() == "KitArena" ? 6 : 7);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  const engine::Camera& main = *engine::Camera::Main();
  ASSERT_NE(main.transform().Parent(), nullptr) << "the camera is the player's head";
  const GameObject& player = main.transform().Parent()->gameObject();
  if (GetParam() == "KitArena")
    EXPECT_NE(player.GetComponent<fpskit::M_Agent_Regular>(), nullptr);
  else
    EXPECT_NE(player.GetComponent<fpskit::M_AgentControl>(), nullptr);
  EXPECT_NE(engine::Light::First(), nullptr);
}

// The kit finds the ladder and the water by their objects' names; the ladder shows its rungs.
TEST_P(ArenaScenesTest, LadderAndWaterAreNamedForTheKit) {
  const GameObject& ladder = One("Ladder");
  int rungs = 0;
  for (const engine::Transform* child : ladder.transform().Children())
    rungs += child->gameObject().Name().starts_with("Rung") && child->gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_GE(rungs, 10);
  const engine::Transform* rail = ladder.transform().Find("Rail Left");
  ASSERT_NE(rail, nullptr);
  const Box climb = WorldBox(rail->gameObject());
  EXPECT_LT(climb.min.y, 0.1f);
  EXPECT_GT(climb.max.y, 4.0f);

  const GameObject& water = One("Water");
  const auto* renderer = water.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->materials.at(0)->Blend(), engine::BlendMode::Alpha);
  const Box pool = WorldBox(water);
  EXPECT_GT(pool.max.y - pool.min.y, 2.0f) << "deep enough to swim";
}

// Heights the kit's motor is tuned against: steps it climbs, a beam it must crouch under, ramps it
// walks up and one too steep.
TEST_P(ArenaScenesTest, StepsBeamAndRampsHaveTheirMeasures) {
  EXPECT_NEAR(WorldBox(One("Step 0.3")).max.y, 0.3f, 1e-4f);
  EXPECT_NEAR(WorldBox(One("Step 0.6")).max.y, 0.6f, 1e-4f);
  EXPECT_NEAR(WorldBox(One("Low Beam")).min.y, 1.2f, 1e-4f);
  for (const auto& [name, angle] : {std::pair{"Ramp 30", 30.0f}, std::pair{"Ramp 60", 60.0f}}) {
    const glm::vec3 up = One(name).transform().Up();
    EXPECT_NEAR(glm::degrees(std::acos(up.y)), angle, 1e-3f) << name;
    EXPECT_NEAR(WorldBox(One(name)).min.y, -0.3f * std::cos(glm::radians(angle)), 1e-3f) << name << " meets the floor";
  }
  for (const char* surface : {"Target Metal", "Target Wood", "Target Concrete"}) One(surface);
  EXPECT_GE(Named("Crate 1").size() + Named("Crate 2").size() + Named("Crate 3").size(), 3u);
}

TEST_P(ArenaScenesTest, ThePlatformMovesAndTurns) {
  const GameObject& platform = One("Moving Platform");
  ASSERT_NE(platform.GetComponent<fpskit::MovingPlatform>(), nullptr);
  const glm::vec3 start = platform.transform().Position();
  const float yaw = platform.transform().EulerAngles().y;
  for (int i = 0; i < 60; ++i) engine_.Frame(1.0f / 60.0f);
  EXPECT_GT(glm::distance(platform.transform().Position(), start), 1.0f);
  EXPECT_GT(std::abs(engine::SignedAngle(platform.transform().EulerAngles().y - yaw)), 10.0f);
}

// The cart drives up its lane by the west wall on its wheels, their models turning, comes back and
// keeps to the lane, clear of the course.
TEST_P(ArenaScenesTest, TheCartShuttlesAlongItsLane) {
  const GameObject& cart = One("Cart");
  ASSERT_NE(cart.GetComponent<fpskit::CartShuttle>(), nullptr);
  const auto& motor = *cart.GetComponent<fpskit::M_VehicleMotor>();
  std::vector<const fpskit::M_VehicleMotor::Wheel*> wheels;
  for (const auto* axle : {&motor.frontWheels, &motor.backWheels})
    for (const fpskit::M_VehicleMotor::Wheel& w : *axle) wheels.push_back(&w);
  ASSERT_EQ(wheels.size(), 4u);
  std::vector<glm::quat> models;
  for (const auto* w : wheels) models.push_back(w->trans->LocalRotation());
  const glm::vec3 start = cart.transform().Position();
  for (int i = 0; i < 180; ++i) engine_.Frame(1.0f / 60.0f);
  EXPECT_GT(cart.transform().Position().z - start.z, 2.0f) << "up the lane";
  for (size_t i = 0; i < wheels.size(); ++i) {
    SCOPED_TRACE(wheels[i]->wheel->gameObject().Name());
    EXPECT_TRUE(wheels[i]->wheel->isGrounded());
    EXPECT_LT(std::abs(glm::dot(wheels[i]->trans->LocalRotation(), models[i])), 0.999f) << "the model turned";
  }
  float nearest = 0, farthest = 0, sideways = 0, lowestUp = 1;
  for (int i = 0; i < 25 * 60; ++i) {
    engine_.Frame(1.0f / 60.0f);
    const glm::vec3 moved = cart.transform().Position() - start;
    nearest = std::min(nearest, moved.z);
    farthest = std::max(farthest, moved.z);
    sideways = std::max(sideways, std::abs(moved.x));
    lowestUp = std::min(lowestUp, cart.transform().Up().y);
  }
  EXPECT_GT(farthest, 14.0f);
  EXPECT_LT(farthest, 14.5f);
  EXPECT_LT(nearest, 0.0f) << "came back";
  EXPECT_GT(nearest, -0.5f);
  EXPECT_LT(sideways, 0.1f);
  EXPECT_GT(lowestUp, 0.99f);
}

// What the kit's player and bullets will meet: the crates settle and stay on the floor, the water is a
// trigger over the pit floor, the ladder is touched as one collider named "Ladder", and the platform's
// collider travels with it.
TEST_P(ArenaScenesTest, TheCourseIsSolidWhereTheKitTouchesIt) {
  for (int i = 0; i < 120; ++i) engine_.Frame(1.0f / 60.0f);
  for (const char* crate : {"Crate 1", "Crate 2", "Crate 4"}) {
    const Box box = WorldBox(One(crate));
    EXPECT_NEAR(box.min.y, 0.0f, 0.05f) << crate << " rests on the floor";
  }
  EXPECT_GT(WorldBox(One("Crate 3")).min.y, 0.9f) << "stays stacked";

  const glm::vec3 overPool = One("Water").transform().Position() + glm::vec3(0, 5, 0);
  const auto dry = engine::Physics::Raycast(overPool, {0, -1, 0});
  const auto wet =
      engine::Physics::Raycast(overPool, {0, -1, 0}, engine::kInfinity, engine::kDefaultRaycastLayers, true);
  ASSERT_TRUE(dry && wet);
  EXPECT_EQ(dry->gameObject().Name(), "Pit Floor");
  EXPECT_EQ(wet->gameObject().Name(), "Water");

  const engine::Transform& ladder = One("Ladder").transform();
  const auto rung = engine::Physics::Raycast(ladder.Position() - ladder.Forward() * 2.0f, ladder.Forward());
  ASSERT_TRUE(rung);
  EXPECT_EQ(rung->gameObject().Name(), "Ladder");

  const engine::Transform& platform = One("Moving Platform").transform();
  const auto top = engine::Physics::Raycast(platform.Position() + glm::vec3(0, 3, 0), {0, -1, 0});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->gameObject().Name(), "Moving Platform");
  EXPECT_NEAR(top->point.y, platform.Position().y + 0.15f, 1e-3f);
}

// A character controller walked at the course's features meets them as the kit's motor will: the
// low step and the shallow ramp are climbed, the high step and the steep ramp stop it.
TEST_P(ArenaScenesTest, AWalkerClimbsWhatTheKitMayClimb) {
  const struct Case {
    const char* feature;
    int steps;        // of 0.1 along +z from 4 m before the feature's centre
    float endHeight;  // of the feet
  } cases[] = {{"Step 0.3", 40, 0.3f}, {"Step 0.6", 40, 0.0f}, {"Ramp 30", 75, 2.0f}, {"Ramp 60", 75, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature);
    const glm::vec3 feature = One(c.feature).transform().Position();
    GameObject& walker = GameObject::Create("Walker");
    walker.transform().SetPosition({feature.x, 0.05f, feature.z - 4.0f});
    auto& controller = walker.AddComponent<engine::CharacterController>();
    controller.height = 1.8f;
    controller.radius = 0.4f;
    controller.center = {0, 0.9f, 0};
    for (int step = 0; step < c.steps; ++step) controller.Move(glm::vec3(0, -0.1f, 0.1f));  // falling all along
    EXPECT_NEAR(walker.transform().Position().y, c.endHeight, 0.1f);
    engine::Destroy(walker);
    engine_.Frame(0.0f);
  }
}

// A hit reports the collider's own object, so each target's surface sits on its plate.
TEST_P(ArenaScenesTest, TargetPlatesSayWhatTheyAreMadeOf) {
  using Surface = fpskit::M_Surface::Surface;
  for (const auto& [target, surface] :
       {std::pair{"Target Metal", Surface::Metal}, std::pair{"Target Wood", Surface::Wood},
        std::pair{"Target Concrete", Surface::Rock}}) {
    const engine::Transform* plate = One(target).transform().Find("Plate");
    ASSERT_NE(plate, nullptr) << target;
    const auto* made = plate->gameObject().GetComponent<fpskit::M_Surface>();
    ASSERT_NE(made, nullptr) << target;
    EXPECT_EQ(made->surfaceProp, surface) << target;
    const glm::vec3 front = plate->Position() - plate->Forward() * 0.5f;
    const auto hit = engine::Physics::Raycast(front, plate->Forward());
    ASSERT_TRUE(hit) << target;
    EXPECT_EQ(hit->gameObject().Name(), "Plate") << target;
  }
}

// The range's player stands on the floor and its rifle's shots add up on the target it faces, on the
// target's read-out and in what the kit reports; the other targets stay untouched.
using RangePlayerTest = ArenaScenesTest;
TEST_P(RangePlayerTest, ShotsAtATargetShowOnItAndInTheKitsReport) {
  for (int i = 0; i < 30; ++i) engine_.Frame(1.0f / 60.0f);
  const std::optional<fpskit::KitPlayerState> player = fpskit::KitPlayer();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->grounded);
  EXPECT_FALSE(player->inWater);
  auto& control = *One("Player").GetComponent<fpskit::M_AgentControl>();
  for (int shot = 0; shot < 3; ++shot) {
    control.FireWeapon();
    for (int i = 0; i < 20; ++i) engine_.Frame(1.0f / 60.0f);
  }
  int total = 0;
  for (const fpskit::KitTargetState& target : fpskit::KitTargets()) {
    EXPECT_EQ(target.damageTaken, target.name == "Target Wood" ? 30 : 0) << target.name;
    total += target.name.starts_with("Target");
  }
  EXPECT_EQ(total, 3) << "each target reported once, by its own name";
  const engine::Transform* readOut = One("Target Wood").transform().Find("Damage");
  ASSERT_NE(readOut, nullptr);
  EXPECT_EQ(readOut->gameObject().GetComponent<engine::TextMesh>()->text, "Damage 30");
  EXPECT_EQ(One("Ammo").GetComponent<engine::TextMesh>()->text, "Ammo 27 / 270");
  EXPECT_EQ(log_.Entries().size(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Shipped, RangePlayerTest, ::testing::Values("KitRange"));

// The arena's player starts with the first of its two guns in hand, loaded, its crosshair painted.
using HubPlayerTest = ArenaScenesTest;
TEST_P(HubPlayerTest, StartsWithTheFirstGunShownAndLoaded) {
  for (int i = 0; i < 60; ++i) engine_.Frame(1.0f / 60.0f);
  ASSERT_EQ(fpskit::FPS_Weapons::GetWeaponList().size(), 2u);
  const fpskit::FPS_Weapons::Weapon* current = fpskit::FPS_Weapons::GetCurrentWeapon();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->name, "Assault Rifle");
  const GameObject& rifle = One("Assault Rifle");
  EXPECT_TRUE(rifle.ActiveInHierarchy());
  EXPECT_FALSE(One("Carbine").ActiveInHierarchy());
  const glm::vec3 head = One("Head").transform().Position();
  EXPECT_LT(glm::distance(rifle.transform().Find("Rifle Model")->Find("Model")->Position(), head), 0.8f) << "in hand";
  EXPECT_EQ(One("Ammo").GetComponent<engine::TextMesh>()->text, "Bullets: 30/240");
  EXPECT_EQ(log_.Entries().size(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Shipped, HubPlayerTest, ::testing::Values("KitArena"));

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaScenesTest, ::testing::Values("KitArena", "KitRange"));

}  // namespace
