#include <gtest/gtest.h>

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

std::string ShippedPrefab() {
  std::ifstream in(std::string(ARCHIPELAGO_ASSETS) + "/prefabs/Player.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlayerPrefabTest : public PlayerWorld {
 protected:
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
  engine::LogCapture log;
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  world::Map* map = Engine().FindObjectOfType<world::Map>();
  ASSERT_NE(map, nullptr);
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
  EXPECT_EQ(looks[0]->axis, player::Axis::Y);
  EXPECT_EQ(looks[1]->axis, player::Axis::X);

  Step(60 * 4);  // 9.5 units at up to 5 per second
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_NEAR(body->GetPosition().y, 70.5f, 1e-4f);
  EXPECT_FALSE(controller->IsInWater());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace player_test
