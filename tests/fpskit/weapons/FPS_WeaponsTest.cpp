#include "fpskit/weapons/FPS_Weapons.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
using fpskit::FPS_Weapons;

// Three weapons numbered 10, 11, 12 whose actions write "hide a", "show b" and so on to `calls`.
class FPS_WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      FPS_Weapons::Weapon& w = weapons_[i];
      w.name = names[i];
      w.index = 10 + i;
      w.HideWeapon = [this, &w] { calls.push_back("hide " + w.name); };
      w.ShowWeapon = [this, &w] { calls.push_back("show " + w.name); };
      FPS_Weapons::AddWeapon(w);
    }
    FPS_Weapons::ForceSwitchWeapon(10);
    calls.clear();
  }
  void TearDown() override {
    for (const auto& w : weapons_) FPS_Weapons::RemoveWeapon(w);
  }
  std::string Current() const {
    const FPS_Weapons::Weapon* current = FPS_Weapons::GetCurrentWeapon();
    return current ? current->name : "none";
  }

  std::array<FPS_Weapons::Weapon, 3> weapons_;
  std::vector<std::string> calls;
};

// The current weapon changes at once; the next is shown only when the hidden one reports back.
TEST_F(FPS_WeaponsTest, SwitchingHidesTheCurrentWeaponAndShowsTheNextWhenItHasHidden) {
  FPS_Weapons::SwitchWeapon(12);
  EXPECT_EQ(calls, std::vector<std::string>{"hide a"});
  EXPECT_EQ(Current(), "c");
  FPS_Weapons::FinishedHiding();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide a", "show c"}));
}

TEST_F(FPS_WeaponsTest, EachWayOfSwitchingPicksItsWeapon) {
  const struct {
    const char* how;
    void (*switchTo)();
    const char* current;
    std::vector<std::string> calls;
  } cases[] = {
      {"next", [] { FPS_Weapons::SwitchWeapon(); }, "b", {"hide a"}},
      {"by number", [] { FPS_Weapons::SwitchWeapon(11); }, "b", {"hide a"}},
      {"by name", [] { FPS_Weapons::SwitchWeapon(std::string("c")); }, "c", {"hide a"}},
      {"unknown number", [] { FPS_Weapons::SwitchWeapon(99); }, "a", {}},
      {"unknown name", [] { FPS_Weapons::SwitchWeapon(std::string("z")); }, "a", {}},
      {"the current one", [] { FPS_Weapons::SwitchWeapon(10); }, "a", {"hide a"}},
      {"forced", [] { FPS_Weapons::ForceSwitchWeapon(12); }, "c", {"show c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FPS_Weapons::ForceSwitchWeapon(10);
    calls.clear();
    c.switchTo();
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(FPS_WeaponsTest, NextCyclesThroughThePositionsAndWraps) {
  std::string seen = Current();
  for (int i = 0; i < 3; ++i) {
    FPS_Weapons::SwitchWeapon();
    seen += Current();
  }
  EXPECT_EQ(seen, "abca");
}

// The current weapon stays current when another goes; when it goes itself the one after it takes
// over (the first past the end), and an emptied registry has none.
TEST_F(FPS_WeaponsTest, RemovingAWeaponKeepsTheCurrentPositionValid) {
  const struct {
    int current;
    std::vector<int> removed;
    const char* after;
  } cases[] = {
      {2, {0}, "c"}, {1, {1}, "c"}, {2, {2}, "a"}, {0, {2}, "a"}, {2, {0, 1, 2}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    for (const auto& w : weapons_) FPS_Weapons::RemoveWeapon(w);
    for (auto& w : weapons_) FPS_Weapons::AddWeapon(w);
    FPS_Weapons::ForceSwitchWeapon(10 + c.current);
    for (int removed : c.removed) FPS_Weapons::RemoveWeapon(weapons_[removed]);
    EXPECT_EQ(Current(), c.after);
    calls.clear();
    FPS_Weapons::SwitchWeapon();  // reads only listed weapons
    FPS_Weapons::FinishedHiding();
    EXPECT_EQ(calls.size(), c.removed.size() == 3 ? 0u : 2u);
  }
}

TEST_F(FPS_WeaponsTest, AnEmptyRegistryHasNoCurrentWeaponAndIgnoresSwitches) {
  for (const auto& w : weapons_) FPS_Weapons::RemoveWeapon(w);
  EXPECT_TRUE(FPS_Weapons::GetWeaponList().empty());
  EXPECT_EQ(FPS_Weapons::GetCurrentWeapon(), nullptr);
  FPS_Weapons::SwitchWeapon();
  FPS_Weapons::SwitchWeapon(10);
  FPS_Weapons::FinishedHiding();
  EXPECT_TRUE(calls.empty());
}

// A record from a scene has no actions until a gun installs them.
TEST_F(FPS_WeaponsTest, AWeaponWithoutActionsIsSwitchedQuietly) {
  FPS_Weapons::Weapon bare{"bare", 20};
  FPS_Weapons::AddWeapon(bare);
  FPS_Weapons::ForceSwitchWeapon(20);
  FPS_Weapons::SwitchWeapon(10);
  FPS_Weapons::RemoveWeapon(bare);
  EXPECT_EQ(Current(), "a");
  EXPECT_EQ(FPS_Weapons::GetWeaponList().size(), 3u);
}

}  // namespace
