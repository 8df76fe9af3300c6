#include "fpskit/weapons/O_WeaponControls.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/M_GenericAgent.h"
#include "fpskit/weapons/M_RegularGun.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::O_WeaponControls;

// A gun that is either switched in (live) or disabled, and writes each step to `log`.
class LiveGun : public fpskit::M_RegularGun {
 public:
  static inline std::string log;
  bool live = false;
  void DisableWeapon() override {
    live = false;
    log += "out " + gameObject().Name() + ";";
  }
  void SwitchInWeapon() override {
    live = true;
    log += "in " + gameObject().Name() + ";";
  }
};

// An agent with the guns "G0", "G1", "G2" below it; no gun has a move-out clip.
class O_WeaponControlsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fpskit::RegisterFpsKitComponents();
    engine::GameObject& agent = engine::GameObject::Create("Agent");
    auto& agentComp = agent.AddComponent<fpskit::M_GenericAgent>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& gun = engine::GameObject::Create("G" + std::to_string(i));
      gun.transform().SetParent(&agent.transform());
      gun.AddComponent<LiveGun>();
    }
    controls_.Init(fpskit::O_GeneralInfo(agentComp));
    LiveGun::log.clear();
  }
  LiveGun& GunAt(int i) { return static_cast<LiveGun&>(*controls_.guns.at(i)); }

  O_WeaponControls controls_;
};

TEST_F(O_WeaponControlsTest, InitListsTheAgentsGunsAndTheFirstIsCurrent) {
  ASSERT_EQ(controls_.guns.size(), 3u);
  EXPECT_EQ(controls_.currentGun, controls_.guns[0]);
}

// The old gun switches out first; the chosen one is switched in once it is out of the way.
TEST_F(O_WeaponControlsTest, SwitchingHandsOverFromTheCurrentGunToTheChosenOne) {
  const struct {
    int from, asked, number;
    std::string log;
  } cases[] = {
      {0, 2, 2, "out G0;in G2;"},
      {2, 7, 2, "out G2;in G2;"},   // out of range: the current gun again
      {1, -1, 1, "out G1;in G1;"},  // and it ends switched in
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    controls_.currentGunNum = c.from;
    controls_.currentGun = controls_.guns[c.from];
    LiveGun::log.clear();
    EXPECT_EQ(controls_.SwitchWeapon(c.asked), c.number);
    EXPECT_EQ(LiveGun::log, "") << "the switch waits for the move-out";
    Step(1);
    EXPECT_EQ(LiveGun::log, c.log);
    EXPECT_EQ(controls_.currentGun, controls_.guns[c.number]);
    EXPECT_TRUE(GunAt(c.number).live);
  }
}

TEST_F(O_WeaponControlsTest, NextWrapsPastTheLastGun) {
  std::string numbers;
  for (int i = 0; i < 4; ++i) {
    numbers += std::to_string(controls_.SwitchWeapon());
    Step(1);
  }
  EXPECT_EQ(numbers, "1201");
}

TEST_F(O_WeaponControlsTest, AnAgentWithoutGunsSwitchesNothing) {
  engine::GameObject& bare = engine::GameObject::Create("Bare");
  O_WeaponControls none;
  none.Init(fpskit::O_GeneralInfo(bare.AddComponent<fpskit::M_GenericAgent>()));
  EXPECT_FALSE(none.currentGun);
  EXPECT_EQ(none.SwitchWeapon(), 0);
  EXPECT_EQ(none.SwitchWeapon(0), 0);
}

}  // namespace
