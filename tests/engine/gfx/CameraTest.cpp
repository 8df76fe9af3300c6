/*
 * Checks how a camera maps between world and screen, and how cameras are picked and filtered. The
 * geometric tests pose the fixture's camera through its transform and compare points, rays and
 * matrices with values worked out by hand or with their own inverse. The other tests cover which
 * camera counts as the main one and which layers a camera sees. No frame is stepped: each result
 * follows at once from the camera's current fields and transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/gfx/Screen.h"
#include "support/EngineFixture.h"

namespace {
using engine::Camera;
using engine::GameObject;

// A camera on its own object, on a 1280x720 screen (the engine's default size).
class CameraTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine().AddModule(std::make_unique<engine::NullRenderer>());
    camera_ = &AddCamera("Eye");
  }
  Camera& AddCamera(const std::string& name) { return engine::GameObject::Create(name).AddComponent<Camera>(); }
  // Set anew for each test and owned by the scene; this is only a way to reach it.
  Camera* camera_ = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, LooksAlongPlusZWithPixelsFromTheBottomLeft) {
  // The pixel numbers in these tests rest on this size: 640 and 360 are the centre, 1280 and 720
  // the right and top edges.
  ASSERT_EQ(engine::Screen::Size(), glm::ivec2(1280, 720));
  // The third screen coordinate is the distance along the view direction in world units, here 10,
  // and not a depth-buffer value. ScreenPointToWorldPoint() takes it in the same sense.
  ExpectNear(camera_->WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
  const engine::Ray centre = camera_->ScreenPointToRay({640, 360});
  ExpectNear(centre.direction, {0, 0, 1});
  ExpectNear(centre.origin, {0, 0, camera_->nearClip});
  // Up and right on the screen are up and right in the world; behind the camera z is negative.
  const glm::vec3 upRight = camera_->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(upRight.x, 640);
  EXPECT_GT(upRight.y, 360);
  EXPECT_LT(camera_->WorldToScreenPoint({0, 0, -5}).z, 0);
  const engine::Ray corner = camera_->ScreenPointToRay({0, 0});
  EXPECT_LT(corner.direction.x, 0);
  EXPECT_LT(corner.direction.y, 0);
}

TEST_F(CameraTest, FieldOfViewIsVerticalInDegrees) {
  camera_->fieldOfView = 90;
  // At distance 1 the top edge of a 90° view is 1 up.
  ExpectNear(camera_->ScreenPointToWorldPoint({640, 720, 1}), {0, 1, 1});
  // At distance 2 half the view's height is 2 × tan 45° = 2. Half its width is that times the
  // aspect ratio, about 3.56.
  ExpectNear(camera_->ScreenPointToWorldPoint({1280, 360, 2}), {2 * 1280.0f / 720.0f, 0, 2});
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripFromAnyPose) {
  struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{5, 2, -3}, {0, 90, 0}}, {{-1, 10, 4}, {30, 200, 10}}};
  const glm::vec3 points[] = {{640, 360, 1}, {0, 0, 5}, {1280, 720, 50}, {100, 600, 0.5f}};
  for (const Pose& pose : poses) {
    camera_->transform().SetPosition(pose.position);
    camera_->transform().SetEulerAngles(pose.euler);
    for (const glm::vec3& p : points) {
      SCOPED_TRACE(testing::Message() << "yaw " << pose.euler.y << ", point " << p.x << "," << p.y << "," << p.z);
      const glm::vec3 world = camera_->ScreenPointToWorldPoint(p);
      // The tolerance grows with distance because rounding errors do: 0.002 up to a distance of 1,
      // but 0.1 for the point at 50.
      ExpectNear(camera_->WorldToScreenPoint(world), p, 2e-3f * std::max(1.0f, p.z));
      // The ray through the pixel passes through that point.
      const engine::Ray ray = camera_->ScreenPointToRay(glm::vec2(p));
      // Projects the point onto the ray to find where along it the point should lie. This gives
      // the right parameter for GetPoint() only if the direction has length 1.
      const float along = glm::dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 1e-3f * std::max(1.0f, p.z));
    }
  }
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsForward) {
  camera_->transform().SetEulerAngles({0, 90, 0});  // positive yaw turns toward +x
  ExpectNear(camera_->ScreenPointToRay({640, 360}).direction, {1, 0, 0});
  camera_->transform().SetEulerAngles({90, 0, 0});  // positive pitch looks down
  ExpectNear(camera_->ScreenPointToRay({640, 360}).direction, {0, -1, 0});
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToGlDepth) {
  const glm::mat4 projection = camera_->ProjectionMatrix();
  // Dividing by w turns clip coordinates into OpenGL's depth range, where -1 is the near plane and
  // 1 the far one.
  const auto depth = [&](float z) {
    const glm::vec4 clip = projection * glm::vec4(0, 0, z, 1);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(depth(camera_->nearClip), -1.0f, 1e-4f);
  EXPECT_NEAR(depth(camera_->farClip), 1.0f, 1e-4f);
  camera_->transform().SetPosition({0, 0, -10});
  // From z = -10 the world origin lies 10 ahead and comes out at +10, so view space keeps +z as
  // forward and the projection has to expect that.
  const glm::vec4 view = camera_->ViewMatrix() * glm::vec4(0, 0, 0, 1);
  ExpectNear(glm::vec3(view), {0, 0, 10});
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = AddCamera("First");
  Camera& second = AddCamera("Second");
  // Marked in the reverse order of creation, to show that the order in which the flags are set
  // does not decide. The fixture's own camera is never marked, which is why Main() is null at the
  // start.
  second.main = true;
  first.main = true;
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &first);
  EXPECT_EQ(Camera::All().size(), 2u);  // the one without `main` counts too
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  camera_->cullingMask = (1u << 0) | (1u << 5);
  EXPECT_TRUE(camera_->Sees(0));
  EXPECT_TRUE(camera_->Sees(5));
  EXPECT_FALSE(camera_->Sees(4));
  // A 32-bit mask has no bit for layers 32 and -1, and shifting by such a count would be
  // undefined, so they have to come out as not seen.
  EXPECT_FALSE(camera_->Sees(32));
  EXPECT_FALSE(camera_->Sees(-1));
}

}  // namespace
