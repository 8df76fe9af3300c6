/*
 * Loads a scene from JSON whose Map component names its block set by path, and checks that the set
 * arrives or that the failure is logged.
 */
#include <gtest/gtest.h>

#include "blocks/BlockSet.h"
#include "blocks/BlocksRegistration.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"
#include "world/Map.h"
#include "world/WorldRegistration.h"

namespace {

class MapSceneTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The block and component types are registered before any scene is loaded, since the scene and
    // block set files refer to them by name.
    blocks::RegisterBlocks();
    world::RegisterWorldComponents();
    WriteAsset("blocksets/Tiny.xml",
               "<BlockSet><AtlasList><Atlas><width>16</width></Atlas></AtlasList><BlockList><CubeBlock><name>Stone</"
               "name></CubeBlock></BlockList></BlockSet>");
  }
  // The argument goes into the JSON as it is, so callers pass the quotes along with the path.
  void WriteScene(const std::string& blockSet) {
    WriteAsset("scenes/First.json",
               R"({"objects": [{"name": "World", "components": [{"type": "Map", "blockSet": )" + blockSet + "}]}]}");
  }
};

TEST_F(MapSceneTest, SceneFileLoadsTheBlockSetByPath) {
  WriteScene(R"("blocksets/Tiny.xml")");
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  world::Map* map = Engine().FindObjectOfType<world::Map>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->GetBlockSet(), nullptr);
  const blocks::Block* stone = map->GetBlockSet()->GetBlock("Stone");
  ASSERT_NE(stone, nullptr);
  map->SetBlock(stone, 1, 2, 3);
  EXPECT_EQ(map->GetBlock(1, 2, 3).block, stone);
}

TEST_F(MapSceneTest, MissingBlockSetIsReportedWithTheFieldName) {
  WriteScene(R"("blocksets/Nowhere.xml")");
  // The capture has to exist before the load, or the error would be logged with nothing collecting
  // it.
  engine::LogCapture log;
  Engine().LoadSceneNow("First");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "blockSet")) << "the error names the field";
}

}  // namespace
