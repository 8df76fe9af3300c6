/*
 * Checks that loading a scene hides the panel bound to a UIManager, and that ShowMenu and HideMenu
 * then switch it.
 */
#include "ShellFixture.h"
#include "game/shell/UIManager.h"

namespace {

class UIManagerTest : public shell_test::ShellFixture {};

TEST_F(UIManagerTest, ThePanelIsHiddenAtCreationAndShownOrHiddenOnRequest) {
  // Replaces the empty "Other" scene written by the fixture.
  WriteAsset("scenes/Other.json", R"({"objects": [{"name": "Manager", "components": [
    {"type": "UIManager", "panelMenu": "Panel"}]}, {"name": "Panel"}]})");
  ASSERT_TRUE(Engine().LoadSceneNow("Other"));
  EXPECT_FALSE(Shown("Panel"));
  auto* manager = Engine().ActiveScene().Find("Manager")->GetComponent<game::UIManager>();
  manager->ShowMenu();
  EXPECT_TRUE(Shown("Panel"));
  manager->HideMenu();
  EXPECT_FALSE(Shown("Panel"));
}

}  // namespace
