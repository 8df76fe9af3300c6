#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "MotorWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/motor/M_CheckInWater.h"
#include "fpskit/motor/O_CharacterMotor.h"

namespace motor_test {
namespace {

// A head with a small collider and the water check, and trigger volumes of several names.
class CheckInWaterTest : public MotorWorld {
 protected:
  void SetUp() override {
    MotorWorld::SetUp();
    engine::GameObject& object = engine::GameObject::Create("Head");
    head = &object.transform();
    object.AddComponent<engine::SphereCollider>().radius = 0.2f;
    check = &object.AddComponent<fpskit::M_CheckInWater>();
    check->camObj = head;
  }
  void Volume(const std::string& name, const glm::vec3& center) { Box(name, center, {4, 4, 4}).isTrigger = true; }
  void MoveHeadTo(const glm::vec3& p) {
    head->SetPosition(p);
    RunSteps(2);
  }

  engine::Transform* head = nullptr;
  fpskit::M_CheckInWater* check = nullptr;
};

TEST_F(CheckInWaterTest, OnlyATriggerNamedExactlyWaterCounts) {
  const struct {
    const char* name;
    bool water;
  } cases[] = {{"Water", true}, {"water", false}, {"WATER", false}, {"Water ", false}, {"Lava", false}};
  float x = 10;
  for (const auto& k : cases) {
    Volume(k.name, {x, 0, 0});
    MoveHeadTo({x, 0, 0});
    EXPECT_EQ(check->isInWater, k.water) << '"' << k.name << '"';
    MoveHeadTo({0, 0, 0});
    EXPECT_FALSE(check->isInWater) << "after leaving \"" << k.name << '"';
    x += 10;
  }
}

// The motor published on the hub swims where the head looks, and is put in or out of the water
// each frame; after a swap the new motor follows on the next frame.
TEST_F(CheckInWaterTest, TheMotorInChargeFollowsTheWater) {
  Volume("Water", {10, 0, 0});
  fpskit::O_CharacterMotor standing, crouching;
  fpskit::FPS_Events::ChangeCharacterMotor(&standing);
  EXPECT_EQ(check->motor, &standing);
  EXPECT_EQ(standing.waterControls.camTrans.Get(), head);
  MoveHeadTo({10, 0, 0});
  EXPECT_TRUE(standing.waterControls.InWater());
  fpskit::FPS_Events::ChangeCharacterMotor(&crouching);
  EXPECT_FALSE(crouching.waterControls.InWater());
  EngineFixture::Step();
  EXPECT_TRUE(crouching.waterControls.InWater()) << "swimming survives the swap";
  MoveHeadTo({0, 0, 0});
  EXPECT_FALSE(crouching.waterControls.InWater());
  EXPECT_TRUE(standing.waterControls.InWater()) << "a motor no longer in charge is left alone";
}

// Leaving the water before any motor is known changes only the flag; the first motor learned
// afterwards starts out of the water.
TEST_F(CheckInWaterTest, WithoutAMotorOnlyTheFlagChanges) {
  Volume("Water", {10, 0, 0});
  MoveHeadTo({10, 0, 0});
  MoveHeadTo({0, 0, 0});
  EXPECT_FALSE(check->isInWater);
  EXPECT_EQ(check->motor, nullptr);
  fpskit::O_CharacterMotor motor;
  motor.waterControls.GetInWater();
  fpskit::FPS_Events::ChangeCharacterMotor(&motor);
  EngineFixture::Step();
  EXPECT_FALSE(motor.waterControls.InWater());
}

TEST_F(CheckInWaterTest, ADisabledCheckStopsListening) {
  fpskit::O_CharacterMotor first, second;
  fpskit::FPS_Events::ChangeCharacterMotor(&first);
  check->SetEnabled(false);
  fpskit::FPS_Events::ChangeCharacterMotor(&second);
  EXPECT_EQ(check->motor, &first);
  check->SetEnabled(true);
  fpskit::FPS_Events::ChangeCharacterMotor(&second);
  EXPECT_EQ(check->motor, &second);
}

}  // namespace
}  // namespace motor_test
