/*
 * Runs the real viewer scene from the source tree for half a second and checks what it holds
 * afterwards. Components are registered and the input and GUI modules added before the load, and
 * the log is captured from before the load to the last frame, so a warning from either stage fails
 * the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"
#include "game/GameRegistration.h"
#include "game/viewer/BlockSetChooser.h"
#include "game/viewer/BlockSetViewer.h"

namespace {

// The shipped scene: both shipped sets offered, the first one's first block shown, the sea moving
// and the marker pulsing, all without a warning.
TEST(BlockSetViewerSceneTest, TheShippedSceneShowsTheFirstSetAndAnimatesItsBackdrop) {
  engine::Engine engine;  // the source tree's assets
  game::RegisterAllComponents();
  engine.AddModule(std::make_unique<engine::InputModule>(engine.Options()));
  engine.AddModule(std::make_unique<engine::GuiModule>());
  engine::LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("BlockSetViewer"));
  // 30 frames of 1/60 s give the animations time to leave their starting state.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);

  const auto* chooser = engine.FindObjectOfType<game::BlockSetChooser>();
  ASSERT_NE(chooser, nullptr);
  std::vector<std::string> names;
  for (const auto& set : chooser->blockSetList) names.push_back(set->GetName());
  // The whole list is compared, so adding, renaming or reordering a set in the scene needs a
  // change here.
  EXPECT_EQ(names, (std::vector<std::string>{"Temperate", "Winter", "Desert", "Volcanic"}));
  const auto* viewer = chooser->GetComponent<game::BlockSetViewer>();
  // Compares pointers: the viewer must share the chooser's set, not hold an equal one.
  EXPECT_EQ(viewer->blockSet, chooser->blockSetList[0]);
  EXPECT_NE(viewer->GetComponent<engine::MeshFilter>()->mesh, nullptr);

  const auto& sea = *engine.ActiveScene().Find("Sea");
  EXPECT_TRUE(sea.GetComponent<engine::MeshRenderer>()->materials.at(0)->HasProperty("_WaveMatrix"));
  EXPECT_NE(engine.ActiveScene().Find("Marker")->transform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
