#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "WeaponRigFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "fpskit/core/FPS_Events.h"

namespace {
using fpskit::FPS_Events;

// "Holder/Sway" hangs on a spring toward "Holder/Target/Anchor"; the rig fixes it every frame.
class O_SpringTest : public weapons_test::WeaponRigFixture {
 protected:
  void LoadSpring(const std::string& extraFields = "") {
    ASSERT_TRUE(LoadRig(R"("spring": {"trans": "Holder/Sway", "targetTrans": "Holder/Target/Anchor",
                                      "targetParentTrans": "Holder/Target")" +
                        extraFields + "}"));
  }
  engine::Transform& Sway() { return Object("Holder/Sway").transform(); }
  engine::Transform& Target() { return Object("Holder/Target/Anchor").transform(); }
  glm::vec3 Offset() { return Sway().Position() - Target().Position(); }
  // Degrees about x and y from the target's rotation.
  glm::vec2 Tilt() {
    const glm::vec3 sway = Sway().EulerAngles(), target = Target().EulerAngles();
    return {engine::SignedAngle(sway.x - target.x), engine::SignedAngle(sway.y - target.y)};
  }
};

// Enabling moves the target's parent to where the object started and snaps the object to its target.
TEST_F(O_SpringTest, EnablingSnapsTheObjectToItsTarget) {
  LoadSpring();
  Object("Holder/Target").transform().SetLocalPosition({5, 5, 5});
  Sway().SetLocalPosition({0.3f, -0.2f, 0.5f});
  Sway().SetLocalEulerAngles({10, 20, 0});
  Target().SetLocalPosition({0.1f, 0, 0});
  Target().SetRotation(engine::EulerToQuat({0, 45, 0}));
  Rig().SetEnabled(false);
  Rig().SetEnabled(true);
  EXPECT_EQ(Object("Holder/Target").transform().LocalPosition(), glm::vec3(0)) << "the object's starting place";
  EXPECT_EQ(Sway().LocalPosition(), glm::vec3(0.1f, 0, 0));
  EXPECT_NEAR(glm::length(Offset()), 0, 1e-6f);
  EXPECT_NEAR(glm::length(Tilt()), 0, 1e-3f);
}

// One frame's movement kicks the object against the movement by |v| / 350 at most; the kick is
// used up in that frame.
TEST_F(O_SpringTest, AMovementEventKicksTheObjectBackByAtMostItsLengthOver350) {
  LoadSpring();
  for (const glm::vec3 v : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 1), glm::vec3(-0.5f, 0, 0.25f)}) {
    SCOPED_TRACE(v.x);
    Step(120);
    ASSERT_NEAR(glm::length(Offset()), 0, 1e-6f);
    FPS_Events::InputMovementVector(v);
    Step();
    const glm::vec3 offset = Offset();
    EXPECT_GT(glm::length(offset), 0.5f * glm::length(v) / 350) << "most of it shows";
    EXPECT_LE(glm::length(offset), glm::length(v) / 350 + 1e-6f);
    EXPECT_NEAR(glm::dot(glm::normalize(offset), glm::normalize(v)), -1, 1e-4f) << "straight back";
    EXPECT_EQ(Rig().spring.movementForces, glm::vec3(0));
  }
}

// A yaw to the right turns the object left about y, a pitch tilts it the other way about x: 5
// degrees give at most 0.2.
TEST_F(O_SpringTest, ALookEventTurnsTheObjectTheOtherWay) {
  LoadSpring();
  const struct {
    glm::vec3 look;
    glm::vec2 sign;  // of the tilt about x and about y
  } cases[] = {{{5, 0, 0}, {0, -1}}, {{-5, 0, 0}, {0, 1}}, {{0, 5, 0}, {-1, 0}}, {{0, -5, 0}, {1, 0}}};
  for (const auto& c : cases) {
    Step(120);
    FPS_Events::InputRotationVector(c.look);
    Step();
    const glm::vec2 tilt = Tilt();
    for (int axis = 0; axis < 2; ++axis) {
      if (c.sign[axis] == 0) {
        EXPECT_NEAR(tilt[axis], 0, 1e-3f) << c.look.x << "," << c.look.y;
      } else {
        EXPECT_GT(tilt[axis] * c.sign[axis], 0.05f) << c.look.x << "," << c.look.y;
        EXPECT_LE(std::abs(tilt[axis]), 0.2f + 1e-4f) << c.look.x << "," << c.look.y;
      }
    }
  }
}

// After a burst of input the object comes back to its target, following it when it moves: halfway
// in a quarter of a second, all the way within a second and a half.
TEST_F(O_SpringTest, TheObjectReturnsToItsTargetOverFrames) {
  LoadSpring();
  for (int frame = 0; frame < 20; ++frame) {
    FPS_Events::InputMovementVector({1, 0, 1});
    FPS_Events::InputRotationVector({8, -4, 0});
    Step();
  }
  Object("Holder/Target").transform().SetPosition({2, 1, 3});
  const float start = glm::length(Offset());
  ASSERT_GT(start, 0.5f);
  Step(15);
  EXPECT_LT(glm::length(Offset()), start / 2);
  Step(75);
  EXPECT_LT(glm::length(Offset()), 1e-3f);
  EXPECT_LT(glm::length(Tilt()), 0.01f);
}

// A divisor of 0 would make the kick infinite and the object's place NaN: it gives no kick.
TEST_F(O_SpringTest, AZeroDivisorGivesNoKick) {
  LoadSpring(R"(, "inputVectorMovementDivide": 0, "inputVectorRotationDivide": 0)");
  FPS_Events::InputMovementVector({0, 0, 1});
  FPS_Events::InputRotationVector({5, 5, 0});
  Step();
  EXPECT_EQ(Offset(), glm::vec3(0));
  EXPECT_EQ(Tilt(), glm::vec2(0));
}

// A negative decay would push a kick further away each frame; a negative easing time is no time.
TEST_F(O_SpringTest, NegativeDecaysAndEasingTimesAreRefused) {
  for (const char* field :
       {"moveTowardsMaxDeltaMovementForces", "moveTowardsMaxDeltaRotationForces", "smoothTime", "rotSmoothTime"}) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadRig(engine::Cat(R"("spring": {")", field, R"(": -1})"))) << field;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field)) << field;
  }
}

// Without its object or its target the spring warns once and stays still.
TEST_F(O_SpringTest, ASpringWithoutItsTransformsWarnsAndDoesNothing) {
  engine::LogCapture log;
  ASSERT_TRUE(LoadRig(R"("spring": {"trans": "Holder/Sway"})"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "targetTrans"));
  FPS_Events::InputMovementVector({0, 0, 1});
  Step(5);
  EXPECT_EQ(Sway().LocalPosition(), glm::vec3(0));
}

// While the owner is disabled input kicks nothing: a publish after disabling changes nothing.
TEST_F(O_SpringTest, ADisabledOwnersSpringIgnoresTheHub) {
  LoadSpring();
  Rig().spring.Enable();  // enabling twice listens once
  Rig().SetEnabled(false);
  FPS_Events::InputMovementVector({0, 0, 1});
  FPS_Events::InputRotationVector({5, 5, 0});
  EXPECT_EQ(Rig().spring.movementForces, glm::vec3(0));
  EXPECT_EQ(Rig().spring.rotationForces, glm::vec3(0));
  Rig().SetEnabled(true);
  FPS_Events::InputMovementVector({0, 0, 1});
  EXPECT_NE(Rig().spring.movementForces, glm::vec3(0));
}

}  // namespace
