/*
 * Runs the game headless twice with the same seed and compares the figures each run writes to its
 * stats file. The first run must show a minimum of activity and a passed light check; some of its
 * counts, its scene and its world checksum must then match the second run's exactly.
 */
#include <gtest/gtest.h>

#include "app/GameProcess.h"

namespace {
using app_test::RunGame;
using app_test::TempFile;

// Three simulated minutes from the menu: into a world, edits with the inventory's blocks, pauses, and the light
// check over the edited columns at the end.
TEST(SoakTest, PlaysBySeedThroughTheMenuIntoAWorldAndPassesTheLightCheck) {
  TempFile first("soak-1.json"), second("soak-2.json"), output("soak-out.txt");
  ASSERT_EQ(RunGame("--headless --soak 180 --seed 4 --stats " + first.Path(), output.Path()), 0) << output.Text();
  EXPECT_NE(output.Text().find("soak: {"), std::string::npos) << "the figures go to stdout too";
  ASSERT_EQ(RunGame("--headless --soak 180 --seed 4 --stats " + second.Path()), 0);
  const nlohmann::json a = first.Json(), b = second.Json();
  const nlohmann::json& soak = a["soak"];
  EXPECT_GE(soak["simulated_minutes"].get<double>(), 3.0);
  EXPECT_GT(soak["edits"].get<int>(), 10);
  EXPECT_GT(soak["blocks_placed"].get<int>(), 1);
  EXPECT_GE(soak["scene_changes"].get<int>(), 1);
  EXPECT_GT(soak["checked_columns"].get<int>(), 0);
  EXPECT_EQ(soak["missed_choices"], 0) << "every inventory tile it aimed at was chosen";
  EXPECT_GT(soak["peak_rss_kb"].get<long>(), 0);
  EXPECT_EQ(soak["light_check"], "passed");
  EXPECT_EQ(a["log"]["error"], 0);
  // Peak memory is not compared, since it can differ between two runs that play the same game.
  for (const char* key : {"edits", "blocks_placed", "scene_changes", "checked_columns"})
    EXPECT_EQ(b["soak"][key], soak[key]) << key << ": the same seed plays the same game";
  EXPECT_EQ(b["world_checksum"], a["world_checksum"]);
  EXPECT_EQ(b["scene"], a["scene"]);
}

}  // namespace
