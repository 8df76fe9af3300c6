#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "fpskit/arena/FreeCamera.h"
#include "support/EngineFixture.h"

namespace {
using fpskit::FreeCamera;

class FreeCameraTest : public testing_support::EngineFixture {
 protected:
  // Runs `script` for `frames` frames with a camera at the origin turned to `yaw`, on a phone or not.
  FreeCamera& Fly(const std::string& script, int frames, float yaw = 0, bool phone = false) {
    phone_ = phone;
    RestartEngine();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    std::string error;
    const auto parsed = engine::InputScript::Parse(script, "camera.input", error);
    EXPECT_TRUE(parsed) << error;
    if (parsed) input_->SetScript(*parsed);
    engine::GameObject& object = engine::GameObject::Create("Camera");
    object.transform().SetLocalEulerAngles({0, yaw, 0});
    auto& camera = object.AddComponent<FreeCamera>();
    camera.speed = 6;
    Step(frames);
    return camera;
  }
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = EngineFixture::Options();
    options.phone = phone_;
    return options;
  }

  engine::InputModule* input_ = nullptr;
  bool phone_ = false;
};

// Held for 30 frames (half a second at 6 units a second), each control flies 3 units its way;
// two at once fly no faster.
TEST_F(FreeCameraTest, KeysFlyAlongTheView) {
  const struct {
    std::string script;
    float yaw;
    glm::vec3 expected;
  } cases[] = {
      {"0 key W down\n30 key W up\n", 0, {0, 0, 3}},
      {"0 key S down\n30 key S up\n", 0, {0, 0, -3}},
      {"0 key D down\n30 key D up\n", 0, {3, 0, 0}},
      {"0 key Left down\n30 key Left up\n", 0, {-3, 0, 0}},
      {"0 key E down\n30 key E up\n", 0, {0, 3, 0}},
      {"0 key Q down\n30 key Q up\n", 0, {0, -3, 0}},
      {"0 key W down\n30 key W up\n", 90, {3, 0, 0}},  // turned right, forward is +x
      {"0 key W down\n0 key E down\n30 key W up\n30 key E up\n", 0, {0, 2.1213f, 2.1213f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const FreeCamera& camera = Fly(c.script, 40, c.yaw);
    EXPECT_NEAR(glm::distance(camera.transform().Position(), c.expected), 0.0f, 0.02f)
        << camera.transform().Position().x << ", " << camera.transform().Position().y << ", "
        << camera.transform().Position().z;
  }
}

// The look axes turn the camera only while the right button is held (which captures the pointer),
// and always on a phone.
TEST_F(FreeCameraTest, LookTurnsWhileTheRightButtonIsHeldOrOnAPhone) {
  const std::string look = "0 axis \"Mouse X\" 1\n0 axis \"Mouse Y\" 1\n10 axis \"Mouse X\" 0\n10 axis \"Mouse Y\" 0\n";
  const FreeCamera& idle = Fly(look, 12);
  EXPECT_EQ(idle.transform().EulerAngles(), glm::vec3(0.0f));

  const FreeCamera& held = Fly(look + "0 mouse 1 down\n", 12);
  const glm::vec3 turned = held.transform().EulerAngles();
  EXPECT_NEAR(turned.y, 10 * held.sensitivity, 1e-3f);                        // right
  EXPECT_NEAR(engine::SignedAngle(turned.x), -10 * held.sensitivity, 1e-3f);  // and up
  EXPECT_TRUE(engine::Input::CursorLocked());
  EXPECT_FALSE(engine::Input::CursorVisible());

  const FreeCamera& released = Fly(look + "0 mouse 1 down\n5 mouse 1 up\n", 12);
  EXPECT_NEAR(released.transform().EulerAngles().y, 5 * released.sensitivity, 1e-3f);
  EXPECT_FALSE(engine::Input::CursorLocked());
  EXPECT_TRUE(engine::Input::CursorVisible());

  const FreeCamera& phone = Fly(look, 12, 0, true);
  EXPECT_GT(phone.transform().EulerAngles().y, 0.0f);
  EXPECT_FALSE(engine::Input::CursorLocked());
}

TEST_F(FreeCameraTest, PitchStopsAtItsLimits) {
  const FreeCamera& camera = Fly("0 mouse 1 down\n0 axis \"Mouse Y\" -100\n", 5);
  EXPECT_NEAR(camera.transform().EulerAngles().x, camera.maximumPitch, 1e-3f);  // looking down, no further
}

}  // namespace
