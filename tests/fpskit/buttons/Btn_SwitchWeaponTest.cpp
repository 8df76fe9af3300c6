#include "fpskit/buttons/Btn_SwitchWeapon.h"

#include <gtest/gtest.h>

#include <array>

#include "ButtonFixture.h"
#include "engine/core/Time.h"
#include "fpskit/weapons/FPS_Weapons.h"

namespace {
using fpskit::Btn_SwitchWeapon;
using fpskit::FPS_Weapons;

// Three weapons numbered 0, 4 and 7 that count how often they are shown, and the switch button.
class Btn_SwitchWeaponTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    const std::array<int, 3> numbers{0, 4, 7};
    for (size_t i = 0; i < weapons_.size(); ++i) {
      weapons_[i].index = numbers[i];
      weapons_[i].ShowWeapon = [this, i] { ++shown_[i]; };
      FPS_Weapons::AddWeapon(weapons_[i]);
    }
    FPS_Weapons::SwitchWeapon(7);  // not the first: the button's start must show it
    switch_ = &AddButton<Btn_SwitchWeapon>("Switch");
    Step();
  }
  void TearDown() override {
    for (auto& w : weapons_) FPS_Weapons::RemoveWeapon(w);
    ButtonFixture::TearDown();
  }
  // Frames until the clock has passed `seconds`.
  void RunUntil(float seconds) {
    while (engine::Time::Now() <= seconds) Step();
  }
  void TapAndLift() {
    Tap({300, 300});
    Lift({300, 300});
  }
  int Current() const { return FPS_Weapons::GetCurrentWeapon()->index; }

  std::array<FPS_Weapons::Weapon, 3> weapons_;
  std::array<int, 3> shown_{};
  Btn_SwitchWeapon* switch_ = nullptr;
};

TEST_F(Btn_SwitchWeaponTest, StartShowsTheFirstWeapon) {
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(shown_, (std::array<int, 3>{1, 0, 0}));
}

// Taps half a second apart switch once; taps more than the wait apart switch each time.
TEST_F(Btn_SwitchWeaponTest, TapsWithinTheWaitSwitchOnce) {
  RunUntil(1.1f);
  TapAndLift();
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(switch_->switchBtn.WeaponIndex(), 4);
  const float first = switch_->switchBtn.timeBeforeTouchCounter;
  RunUntil(first + 0.5f);
  TapAndLift();
  EXPECT_EQ(Current(), 4);
  RunUntil(first + 1.1f);
  TapAndLift();
  EXPECT_EQ(Current(), 7);
  EXPECT_EQ(switch_->switchBtn.WeaponIndex(), 7);
}

TEST_F(Btn_SwitchWeaponTest, SwitchingByNumberWaitsToo) {
  RunUntil(1.1f);
  switch_->switchBtn.SwitchWeapon(7);
  switch_->switchBtn.SwitchWeapon(4);
  EXPECT_EQ(Current(), 7);
  EXPECT_EQ(switch_->switchBtn.WeaponIndex(), 7);
}

// With no weapon the switch does nothing and does not make the next tap wait.
TEST_F(Btn_SwitchWeaponTest, AnEmptyRegistryDoesNotStartTheWait) {
  for (auto& w : weapons_) FPS_Weapons::RemoveWeapon(w);
  RunUntil(1.1f);
  switch_->switchBtn.SwitchWeapon();
  EXPECT_EQ(switch_->switchBtn.timeBeforeTouchCounter, 0.0f);
  FPS_Weapons::AddWeapon(weapons_[0]);
  FPS_Weapons::AddWeapon(weapons_[1]);
  switch_->switchBtn.SwitchWeapon();
  EXPECT_EQ(Current(), 4);
}

TEST_F(Btn_SwitchWeaponTest, KeyboardModeSwitchesOnThePress) {
  switch_->isComputerControlled = true;
  RunUntil(1.1f);
  input_->KeyDown(engine::Key::Q);
  Step(3);
  EXPECT_EQ(Current(), 4);
}

}  // namespace
