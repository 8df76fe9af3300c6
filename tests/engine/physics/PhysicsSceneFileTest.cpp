/*
 * Loads scenes from JSON text written as an asset and checks the physics components that come out
 * of it. One test reads values back and then uses the loaded colliders in casts and steps; the
 * other expects a bad value to make the whole load fail with a single error naming the field. Both
 * write the same asset, so a new scene replaces the one before it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {
using glm::vec3;

class PhysicsSceneFileTest : public physics_test::PhysicsFixture {
 protected:
  // Registration has to come before a test loads a scene, since the files name their components by
  // type.
  void SetUp() override {
    PhysicsFixture::SetUp();
    engine::RegisterPhysicsComponents();
  }
  // Pastes the text into the component array of "Thing", so it must be a complete JSON object, or
  // several separated by commas. The rest of the scene is valid, which leaves the pasted part as
  // the only cause of a refusal.
  void WriteScene(const std::string& components) {
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Thing", "position": [0, 3, 0], "components": [)" +
                                        components + "]}]}");
  }
};

TEST_F(PhysicsSceneFileTest, CollidersAndABodyComeFromTheFile) {
  WriteAsset("scenes/First.json", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Water", "position": [0, 0, 10], "layer": 4,
     "components": [{"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}]},
    {"name": "Ball", "position": [0, 3, 0], "components": [
      {"type": "SphereCollider", "center": [0, 0.5, 0], "radius": 0.5},
      {"type": "Rigidbody", "mass": 2.5, "drag": 0.1, "useGravity": true, "isKinematic": false}]},
    {"name": "Post", "position": [5, 0, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2}]},
    {"name": "Car", "position": [0, 1, -10], "components": [{"type": "Rigidbody", "mass": 300}], "children": [
      {"name": "Wheel", "position": [1, -0.5, 1], "components": [
        {"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.2, "spring": 20000, "damper": 2000,
         "mass": 15}]}]}]})");
  // Stops here on a failed load, because the lines below dereference what Find returns.
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  engine::Scene& scene = Engine().ActiveScene();
  const auto* body = scene.Find("Ball")->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass, 2.5f);
  EXPECT_FLOAT_EQ(body->drag, 0.1f);
  const auto* post = scene.Find("Post")->GetComponent<engine::CapsuleCollider>();
  EXPECT_EQ(post->direction, 2);
  EXPECT_FLOAT_EQ(post->height, 3.0f);
  EXPECT_FLOAT_EQ(scene.Find("Car/Wheel")->GetComponent<engine::WheelCollider>()->spring, 20000.0f);
  // Water's top at y = 0.5 is above the floor's at 0, so the ray meets it first, provided triggers
  // are asked for.
  EXPECT_EQ(FirstHit({0, 5, 10}, {0, -1, 0}, engine::kAllLayers, true), "Water");
  EXPECT_EQ(FirstHit({5, 0, -5}, {0, 0, 1}), "Post");
  Step(120);
  // The sphere's centre is 0.5 above the object's origin and its radius is 0.5, so at rest the
  // origin itself is at floor height.
  EXPECT_NEAR(scene.Find("Ball")->transform().Position().y, 0.0f, 0.02f) << "its sphere rests on the floor";
}

// Each case breaks one field, either by range, such as a mass of 0, or by JSON type, such as a
// string for a height.
TEST_F(PhysicsSceneFileTest, ABadValueIsRefusedNamingItsField) {
  const struct Case {
    std::string component, field;
  } cases[] = {
      {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "size"},
      {R"({"type": "BoxCollider", "isTrigger": 3})", "isTrigger"},
      {R"({"type": "SphereCollider", "radius": -0.5})", "radius"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "direction"},
      {R"({"type": "CapsuleCollider", "height": "tall"})", "height"},
      {R"({"type": "Rigidbody", "mass": 0})", "mass"},
      {R"({"type": "Rigidbody", "drag": -1})", "drag"},
      {R"({"type": "WheelCollider", "spring": -5})", "spring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    WriteScene(c.component);
    // Made anew for each case, so the count of one error belongs to this load alone.
    engine::LogCapture log;
    EXPECT_FALSE(Engine().LoadSceneNow("First"));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The message may name the field in quotes or as the last part of a path, so either form
    // passes.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + c.field + "\"") ||
                log.Contains(engine::LogLevel::Error, "/" + c.field));
  }
}

}  // namespace
