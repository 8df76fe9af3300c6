#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "MotorWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/motor/M_CrouchControl.h"
#include "fpskit/motor/O_CrouchControl.h"

namespace motor_test {
namespace {

// A character root with a controller of height 2 standing on the floor, and its head.
class CrouchControlTest : public MotorWorld {
 protected:
  void SetUp() override {
    MotorWorld::SetUp();
    Floor();
    engine::GameObject& object = engine::GameObject::Create("Player");
    object.transform().SetPosition({0, 1.1f, 0});
    root = &object.transform();
    controller = &object.AddComponent<engine::CharacterController>();
    engine::GameObject& headObject = engine::GameObject::Create("Head");
    headObject.transform().SetParent(root, false);
    headObject.transform().SetLocalPosition({0, 0.5f, 0});
    head = &headObject.transform();
  }
  fpskit::O_CrouchControl PlainControl() const {
    fpskit::O_CrouchControl control;
    control.playerObj = root;
    control.mainObj = head;
    control.contr = controller;
    return control;
  }
  // Checks one frame of smoothing: the heights reached and the root lowered by half the change.
  void ExpectFrame(float height, float headHeight, float rootY, int frame) const {
    EXPECT_NEAR(controller->height, height, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(head->LocalPosition().y, headHeight, 1e-5f) << "frame " << frame;
    EXPECT_NEAR(root->Position().y, rootY, 1e-5f) << "frame " << frame;
  }

  engine::Transform* root = nullptr;
  engine::Transform* head = nullptr;
  engine::CharacterController* controller = nullptr;
};

// Half of the remaining way each frame with the speed 0.5: 2 → 1.5 → 1.25 → 1.125, the root down
// by half of each step so the capsule's bottom stays on the ground.
TEST_F(CrouchControlTest, TheComponentShrinksTowardItsTargetsFrameByFrame) {
  auto& crouch = root->gameObject().AddComponent<fpskit::M_CrouchControl>();
  crouch.playerObj = root;
  crouch.mainObj = head;
  crouch.contr = controller;
  crouch.ChangeVariables(0, 1);
  const struct {
    float height, head, rootY;
  } frames[] = {{1.5f, 0.25f, 0.85f}, {1.25f, 0.125f, 0.725f}, {1.125f, 0.0625f, 0.6625f}};
  int frame = 0;
  for (const auto& f : frames) {
    EngineFixture::Step();
    ExpectFrame(f.height, f.head, f.rootY, ++frame);
  }
}

TEST_F(CrouchControlTest, ThePlainControlCrouchesAndStandsUpAgain) {
  fpskit::O_CrouchControl crouch = PlainControl();
  crouch.SwitchCrouch();
  EXPECT_TRUE(crouch.isCrouching);
  EXPECT_EQ(crouch.mainToPos, 0);
  EXPECT_EQ(crouch.contrSizeTo, 1);
  crouch.UpdateCrouch();
  ExpectFrame(1.5f, 0.25f, 0.85f, 1);
  crouch.UpdateCrouch();
  ExpectFrame(1.25f, 0.125f, 0.725f, 2);
  for (int i = 0; i < 40; ++i) crouch.UpdateCrouch();
  EngineFixture::Step();
  crouch.SwitchCrouch();
  EXPECT_FALSE(crouch.isCrouching);
  EXPECT_EQ(crouch.mainToPos, 0.5f);
  EXPECT_EQ(crouch.contrSizeTo, 2);
  crouch.UpdateCrouch();
  EXPECT_NEAR(controller->height, 1.5f, 1e-4f);
  EXPECT_NEAR(root->Position().y, 0.85f, 1e-4f) << "the root rises by half of the growth";
}

// Under a low ceiling standing up is refused: crouched, with the crouching targets.
TEST_F(CrouchControlTest, StandingUpUnderALowCeilingDoesNothing) {
  fpskit::O_CrouchControl crouch = PlainControl();
  crouch.SwitchCrouch();
  for (int i = 0; i < 40; ++i) crouch.UpdateCrouch();
  Box("Ceiling", {0, 2.2f, 0}, {6, 0.5f, 6});  // underside at 1.95, under a standing head
  EngineFixture::Step();
  crouch.SwitchCrouch();
  EXPECT_TRUE(crouch.isCrouching);
  EXPECT_EQ(crouch.mainToPos, 0);
  EXPECT_EQ(crouch.contrSizeTo, 1);
  crouch.UpdateCrouch();
  EXPECT_NEAR(controller->height, 1.0f, 1e-3f);
}

// Missing references stop the smoothing where they are needed, without a fault.
TEST_F(CrouchControlTest, MissingReferencesStopTheSmoothing) {
  fpskit::O_CrouchControl noHead = PlainControl();
  noHead.mainObj = nullptr;
  noHead.SwitchCrouch();
  noHead.UpdateCrouch();
  EXPECT_EQ(controller->height, 2.0f);

  fpskit::O_CrouchControl noController = PlainControl();
  noController.contr = nullptr;
  noController.SwitchCrouch();
  noController.UpdateCrouch();
  EXPECT_NEAR(head->LocalPosition().y, 0.25f, 1e-5f);
  EXPECT_EQ(root->Position().y, 1.1f);
  noController.SwitchCrouch();
  EXPECT_TRUE(noController.isCrouching) << "no controller to measure the way up with";
}

}  // namespace
}  // namespace motor_test
