#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "player/CharacterCollider.h"
#include "player/CharacterInputController.h"
#include "player/CharacterMotor.h"
#include "player/CharacterMotorSwimming.h"
#include "support/EngineFixture.h"
#include "world/TestBlocks.h"
#include "world/Map.h"
#include "world/Vector3i.h"

namespace player_test {

// The block shapes the player meets; they need no atlas to answer for collision and picking.
struct TestBlocks {
  enum class Kind { Stone, Cactus, Plant, Water };
  blocks::CubeBlock stone;
  blocks::CactusBlock cactus;
  blocks::CrossBlock plant;
  blocks::FluidBlock water;

  // The set a map needs to store these blocks.
  std::shared_ptr<blocks::BlockSet> Set() { return world_test::BorrowedSet({&stone, &cactus, &plant, &water}); }

  const blocks::Block& Of(Kind kind) const {
    switch (kind) {
      case Kind::Cactus:
        return cactus;
      case Kind::Plant:
        return plant;
      case Kind::Water:
        return water;
      default:
        return stone;
    }
  }
};

// A headless engine with an input module, a scene map and builders for small hand-made worlds.
class PlayerWorld : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player::CharacterInputController::holdToJump = false;  // the player's option, at its default
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>());
    map_ = &engine::GameObject::Create("World").AddComponent<world::Map>();
    map_->SetBlockSet(blocks_.Set());
  }
  // A fresh engine and an empty map, for runs that must start at the same time of the frame clock.
  void Restart() {
    TearDown();
    SetUp();
  }

  world::Map& Map() { return *map_; }
  engine::InputModule& Input() { return *input_; }

  void Fill(const blocks::Block& block, std::initializer_list<world::Vector3i> cells) {
    for (const world::Vector3i& c : cells) map_->SetBlock(&block, c);
  }
  // Every cell from `lo` to `hi`, both included.
  void FillBox(const blocks::Block& block, world::Vector3i lo, world::Vector3i hi) {
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z) map_->SetBlock(&block, x, y, z);
  }

  // A body alone (feet at `feet`), moved by hand.
  player::CharacterCollider& Body(glm::vec3 feet, float height = 1.8f, float radius = 0.4f) {
    engine::GameObject& object = engine::GameObject::Create("Body");
    object.transform().SetPosition(feet);
    auto& body = object.AddComponent<player::CharacterCollider>();
    body.height = height;
    body.radius = radius;
    return body;
  }

  // The body with both motors and the input controller, as the player prefab carries them; only the
  // land motor starts enabled.
  struct Player {
    player::CharacterCollider* body;
    player::CharacterMotor* motor;
    player::CharacterMotorSwimming* waterMotor;
    player::CharacterInputController* controller;
  };
  Player MakePlayer(glm::vec3 feet, float height = 1.8f, float radius = 0.4f, bool withController = true) {
    player::CharacterCollider& body = Body(feet, height, radius);
    engine::GameObject& object = body.gameObject();
    Player p{&body, &object.AddComponent<player::CharacterMotor>(),
             &object.AddComponent<player::CharacterMotorSwimming>(), nullptr};
    p.waterMotor->SetEnabled(false);
    if (withController) p.controller = &object.AddComponent<player::CharacterInputController>();
    return p;
  }

  TestBlocks blocks_;

 private:
  engine::InputModule* input_ = nullptr;
  world::Map* map_ = nullptr;
};

}  // namespace player_test
