#include <gtest/gtest.h>

#include "app/GameProcess.h"

namespace {
using app_test::RunGame;
using app_test::TempFile;

TEST(WorldRunTest, StreamsTheSameWorldForTheSameSeed) {
  TempFile first("world-1.json"), second("world-2.json"), other("world-3.json");
  const std::string run = "--headless --scene Game --frames 1500 --probe 0,70,0 --stats ";
  ASSERT_EQ(RunGame(run + first.Path() + " --seed 7"), 0);
  ASSERT_EQ(RunGame(run + second.Path() + " --seed 7"), 0);
  ASSERT_EQ(RunGame(run + other.Path() + " --seed 8"), 0);
  const nlohmann::json a = first.Json(), b = second.Json(), c = other.Json();
  EXPECT_EQ(a["columns_built"], 29);
  EXPECT_GT(a["chunks"].get<int>(), 29 * 4);  // sea floor, water and islands reach well above one chunk
  EXPECT_GT(a["chunk_renderers"].get<int>(), 29);
  EXPECT_EQ(a["world_checksum"], b["world_checksum"]);
  EXPECT_NE(a["world_checksum"], c["world_checksum"]);
  EXPECT_EQ(a["log"]["error"], 0);
  const nlohmann::json& probe = a["probes"][0];
  EXPECT_EQ(probe["pos"], nlohmann::json({0, 70, 0}));
  EXPECT_TRUE(probe["block"].is_null());  // high above the islands: open air in full sun
  EXPECT_EQ(probe["sun"], 15);
  EXPECT_EQ(probe["light"], 1);
  EXPECT_TRUE(a["player"]["grounded"].is_boolean());
  EXPECT_EQ(a["draw_calls"], 0) << "a headless run draws nothing";
  EXPECT_EQ(a["chunks_drawn"], 0);
}

// A wider view streams more columns in fewer frames, draws more chunks, and never all of them: some lie behind the
// camera. Each drawn chunk takes a draw call per atlas it uses.
TEST(WorldRunTest, AWiderViewStreamsAndDrawsMore) {
  TempFile near("view-3.json"), far("view-6.json");
  const std::string run = "--scene Game --seed 7 --frames 400 --size 320x180 --sync --stats ";
  ASSERT_EQ(RunGame(run + near.Path() + " --view 3"), 0);
  ASSERT_EQ(RunGame(run + far.Path() + " --view 6"), 0);
  const nlohmann::json a = near.Json(), b = far.Json();
  EXPECT_EQ(b["columns_built"], 113) << "every column within 6";
  for (const nlohmann::json* stats : {&a, &b}) {
    EXPECT_GT((*stats)["chunks_drawn"].get<int>(), 0);
    EXPECT_LT((*stats)["chunks_drawn"].get<int>(), (*stats)["chunk_renderers"].get<int>());
    EXPECT_GE((*stats)["draw_calls"].get<int>(), (*stats)["chunks_drawn"].get<int>());
  }
  EXPECT_GT(b["chunks_drawn"].get<int>(), a["chunks_drawn"].get<int>());
}

}  // namespace
