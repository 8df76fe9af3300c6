/*
 * Loads the shipped player prefab through real scene files and runs it with the engine's frames.
 * Set-up copies the prefab and a small scene into the test's assets; the tests then load that
 * scene, or one written over it, and step or inspect the result. They cover the fall onto a
 * platform, a camera that starts tilted, and the refusal of component values outside their range.
 * A refused scene must leave the previously active one in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayerWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "game/GameRegistration.h"
#include "player/MouseLook.h"

namespace player_test {
namespace {

// Reads the real asset, so a change to the shipped prefab is tested without a copy to maintain. A
// file that cannot be opened gives an empty string here, and the trouble shows up later, when the
// scene loads.
std::string ShippedPrefab() {
  std::ifstream in(std::string(ARCHIPELAGO_ASSETS) + "/prefabs/Player.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlayerPrefabTest : public PlayerWorld {
 protected:
  // The component types have to be registered before a test loads the scene, since the files name
  // them as text.
  void SetUp() override {
    PlayerWorld::SetUp();
    game::RegisterAllComponents();  // the camera also carries the game's view of the world
    WriteAsset("prefabs/Player.json", ShippedPrefab());
    // The player comes before the map, so it wakes first and finds the map only when the frames begin.
    WriteAsset("scenes/First.json", R"({"objects": [{"prefab": "prefabs/Player.json"},
                                                    {"name": "World", "components": [{"type": "Map"}]}]})");
  }
};

TEST_F(PlayerPrefabTest, TheShippedPlayerLoadsFallsAndLandsOnTheWorld) {
  // Capturing starts before the load, so messages from loading count towards the zero errors and
  // warnings expected at the end.
  engine::LogCapture log;
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  world::Map* map = Engine().FindObjectOfType<world::Map>();
  ASSERT_NE(map, nullptr);
  // The scene brings its own Map component, so the block set given to the fixture's map in SetUp
  // does not serve here. It is set before blocks are placed.
  map->SetBlockSet(blocks_.Set());
  // A platform of 5 by 5 blocks under the spawn point at (0, 80, 0). Its top is at 70.5, where the
  // feet must come to rest.
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z) map->SetBlock(&blocks_.stone, x, 70, z);

  auto* body = Engine().FindObjectOfType<player::CharacterCollider>();
  auto* controller = Engine().FindObjectOfType<player::CharacterInputController>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(body->GetPosition(), glm::vec3(0, 80, 0));
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_TRUE(engine::Camera::Main()->transform().IsChildOf(body->transform())) << "the camera is a child";
  EXPECT_GT(engine::Camera::Main()->farClip, 48.0f) << "sees three chunk columns away";
  const auto looks = body->gameObject().GetComponentsInChildren<player::MouseLook>();
  ASSERT_EQ(looks.size(), 2u);
  // The component on the body comes first and turns about Y; the one on the camera below it turns
  // about X. Together they split yaw and pitch between parent and child.
  EXPECT_EQ(looks[0]->axis, player::Axis::Y);
  EXPECT_EQ(looks[1]->axis, player::Axis::X);

  // At the top speed the fall takes at least 9.5 / 5 = 1.9 s, so the run leaves room for gaining
  // speed and settling.
  Step(60 * 4);  // 9.5 units at up to 5 per second
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_NEAR(body->GetPosition().y, 70.5f, 1e-4f);
  EXPECT_FALSE(controller->IsInWater());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A scene's camera tilted 10 degrees up reads back as a pitch of 350.
TEST_F(PlayerPrefabTest, ACameraThatStartsLookingUpKeepsItsPitch) {
  // Replaces the scene that SetUp wrote under the same name, so the load below reads the tilted
  // camera.
  CopyFixture("player/fixtures/scenes/PitchedUp.json", "scenes/First.json");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  // Lets the look component run for some frames, because a wrong starting pitch would appear once
  // it writes the rotation back.
  Step(30);
  const engine::Transform& camera = engine::Camera::Main()->transform();
  EXPECT_NEAR(camera.Forward().y, std::sin(glm::radians(10.0f)), 1e-4f) << "still ten degrees up";
  EXPECT_NEAR(camera.Parent()->EulerAngles().y, 30, 1e-3f);
  const auto looks = camera.gameObject().GetComponents<player::MouseLook>();
  ASSERT_EQ(looks.size(), 1u);
  // The pitch must be held as 350 - 360 = -10. The value 350 lies far outside the -90 to 90 that
  // the pitch limits may take. Negative means up.
  EXPECT_NEAR(looks[0]->angles.x, -10, 1e-3f);
}

struct OutOfRange {
  std::string component;  // the JSON of the one component
  std::string expected;   // part of the one error
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutOfRange. Failures then show the JSON instead of raw bytes.
void PrintTo(const OutOfRange& c, std::ostream* out) { *out << c.component; }

class TunedFieldTest : public PlayerPrefabTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(TunedFieldTest, ValuesOutsideTheirRangeAreRefusedWithThePath) {
  // Makes a known scene active first, so the last check can tell that the failed load did not
  // replace it.
  ASSERT_TRUE(Engine().LoadSceneNow("Second"));
  // The component under test is the first one of the first object, which fixes the path expected
  // in the message at /objects/0/components/0/.
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "Player", "components": [)" + GetParam().component + "]}]}");
  engine::LogCapture log;
  EXPECT_FALSE(Engine().LoadSceneNow("First"));
  // Stops the test before the first log entry is read when nothing was logged, and rules out a
  // second report of the same fault.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  const std::string& message = log.Entries()[0].message;
  EXPECT_NE(message.find("scenes/First.json: /objects/0/components/0/" + GetParam().expected), std::string::npos)
      << message;
  EXPECT_EQ(Engine().ActiveScene().Name(), "Second");
}

// The sensitivity 1e300 does not fit in a float, whose maximum is about 3.4e38, so it fails on the
// type before the range matters; 1000 fits and fails on the range. The angles case puts its bad
// number second, so elements after the first must be tested too. Expected texts may be cut short
// because they are searched for within the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, TunedFieldTest,
    ::testing::Values(OutOfRange{R"({"type": "CharacterCollider", "radius": 8.6e8})",
                                 "radius: 8.6e+08 is outside the field's range of 0.05 to 5"},
                      OutOfRange{R"({"type": "CharacterCollider", "radius": 0})", "radius: 0 is outside"},
                      OutOfRange{R"({"type": "CharacterCollider", "height": 1000})",
                                 "height: 1000 is outside the field's range of 0.1 to 20"},
                      OutOfRange{R"({"type": "MouseLook", "sensitivity": 1e300})",
                                 "sensitivity: number out of the range of the field's type"},
                      OutOfRange{R"({"type": "MouseLook", "sensitivity": 1000})",
                                 "sensitivity: 1000 is outside the field's range of -50 to 50"},
                      OutOfRange{R"({"type": "MouseLook", "minimumY": -200})",
                                 "minimumY: -200 is outside the field's range of -90 to 90"},
                      OutOfRange{R"({"type": "MouseLook", "maximumY": 91})", "maximumY: 91 is outside"},
                      OutOfRange{R"({"type": "MouseLook", "angles": [0, 1e9]})",
                                 "angles: 1e+09 is outside the field's range of -360 to 360"},
                      OutOfRange{R"({"type": "Camera", "fieldOfView": 0})",
                                 "fieldOfView: 0 is outside the field's range of 1 to 179"},
                      OutOfRange{R"({"type": "Camera", "nearClip": 0})", "nearClip: 0 is outside"},
                      OutOfRange{R"({"type": "Camera", "farClip": 1e30})", "farClip: 1e+30 is outside"}));

}  // namespace
}  // namespace player_test
