/*
 * Loads a small scene in which a camera hangs on a spring toward a head's eye point, then
 * publishes look input through the event hub and steps frames to read the resulting yaw. Neither
 * the head nor the eye is rotated, so a settled camera has yaw 0.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scene.h"
#include "engine/gfx/GfxRegistration.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/weapons/M_RegularCamera.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::FPS_Events;
using fpskit::M_RegularCamera;

// A head with a camera that hangs on the camera component's spring toward the head's "Eye".
class M_RegularCameraTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Both registrations come before the load because the scene names its component types as
    // strings.
    engine::RegisterGfxComponents();
    fpskit::RegisterFpsKitComponents();
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Head", "position": [0, 1.6, 0], "children": [
        {"name": "Eye"},
        {"name": "View", "components": [{"type": "Camera"}, {"type": "M_RegularCamera", "trans": "Head/View",
          "camToChild": "Head/View",
          "simpleSpring": {"trans": "Head/View", "targetTrans": "Head/Eye", "inputVectorRotationDivide": -10}}]}]}]})");
    ASSERT_TRUE(Engine().LoadSceneNow("First"));
    camera_ = Engine().ActiveScene().Find("Head/View")->GetComponent<M_RegularCamera>();
    // A fatal failure in SetUp keeps the test body from running, so tests use camera_ unchecked.
    ASSERT_NE(camera_, nullptr);
  }
  // Signed, so a slight left turn reads as -0.5 rather than 359.5 and can be compared with 0.
  float Yaw() const { return engine::SignedAngle(camera_->transform().EulerAngles().y); }

  M_RegularCamera* camera_ = nullptr;
};

// The camera sways against a look turn and settles back on the head within a second.
TEST_F(M_RegularCameraTest, TheCameraSwaysAgainstTheLookAndSettles) {
  EXPECT_FLOAT_EQ(camera_->simpleSpring.inputVectorRotationDivide, -10) << "read from the scene file";
  FPS_Events::InputRotationVector({5, 0, 0});
  Step();
  // 5 divided by -10 is a kick of -0.5 degrees; the bound leaves room for what the spring holds
  // back in one frame.
  EXPECT_LT(Yaw(), -0.2f);
  Step(60);
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(M_RegularCameraTest, ADisabledCameraIgnoresTheLook) {
  camera_->SetEnabled(false);
  FPS_Events::InputRotationVector({5, 0, 0});
  // Enabled again before the frame runs, so that a kick stored while disabled could still show.
  camera_->SetEnabled(true);
  Step();
  EXPECT_NEAR(Yaw(), 0, 1e-5f);
}

}  // namespace
