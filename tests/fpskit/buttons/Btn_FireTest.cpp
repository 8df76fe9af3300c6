#include "fpskit/buttons/Btn_Fire.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "engine/gfx/MeshRenderer.h"
#include "fpskit/weapons/FPS_Weapons.h"

namespace {
using button_test::ExpectNear;
using engine::TouchPhase;
using fpskit::Btn_Fire;
using fpskit::FPS_Weapons;

// A fire button and a registered weapon that counts its shots.
class Btn_FireTest : public button_test::ButtonFixture {
 protected:
  void SetUp() override {
    ButtonFixture::SetUp();
    weapon_.Fire = [this] { ++shots_; };
    FPS_Weapons::AddWeapon(weapon_);
  }
  void TearDown() override {
    FPS_Weapons::RemoveWeapon(weapon_);
    ButtonFixture::TearDown();
  }
  FPS_Weapons::Weapon weapon_;
  int shots_ = 0;
};

// Landing fires; every frame the finger moves or rests fires again and aims by the drag.
TEST_F(Btn_FireTest, HoldingFiresEveryFrameAndDraggingAims) {
  AddButton<Btn_Fire>();
  Tap({300, 300});
  EXPECT_EQ(shots_, 1);
  EXPECT_TRUE(hub_.rotation.empty());
  Touch(1, TouchPhase::Moved, {305, 290});
  Step();
  EXPECT_EQ(shots_, 2);
  ASSERT_EQ(hub_.rotation.size(), 1u);
  ExpectNear(hub_.rotation.back(), {2, -4, 0});
  Step();  // resting
  EXPECT_EQ(shots_, 3);
  ExpectNear(hub_.rotation.back(), {0, 0, 0});
  Lift({305, 290});
  Step();
  EXPECT_EQ(shots_, 3);
}

// Without a weapon nothing fires and the drag does not aim either.
TEST_F(Btn_FireTest, WithoutAWeaponTheDragDoesNotAim) {
  FPS_Weapons::RemoveWeapon(weapon_);
  AddButton<Btn_Fire>();
  Tap({300, 300});
  Touch(1, TouchPhase::Moved, {340, 300});
  Step();
  EXPECT_TRUE(hub_.rotation.empty());
  EXPECT_EQ(shots_, 0);
}

TEST_F(Btn_FireTest, AddingTheButtonFindsItsMesh) {
  engine::GameObject& object = engine::GameObject::Create("Fire");
  auto& mesh = object.AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(object.AddComponent<Btn_Fire>().fireBtn.meshRend, &mesh);
}

class Btn_FireDesktopTest : public Btn_FireTest {
 protected:
  Btn_FireDesktopTest() { phone_ = false; }
};

// On the desktop the left mouse button fires every frame it is held; the other mouse buttons and
// keys do not.
TEST_F(Btn_FireDesktopTest, TheLeftMouseButtonFiresWhileHeld) {
  EXPECT_TRUE(AddButton<Btn_Fire>().isComputerControlled);
  input_->MouseButton(1, true);
  input_->KeyDown(engine::Key::LeftCtrl);
  Step(2);
  EXPECT_EQ(shots_, 0);
  input_->MouseButton(0, true);
  Step(3);
  EXPECT_EQ(shots_, 3);
  input_->MouseButton(0, false);
  Step(2);
  EXPECT_EQ(shots_, 3);
}

}  // namespace
