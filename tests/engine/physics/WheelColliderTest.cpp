/*
 * Drives a small four-wheeled car through its wheel colliders and checks the outcome on the rigid
 * body, the transforms and the wheels' own readings. The set-up builds a floor, a chassis and the
 * wheels as child objects; tests then set torques and steering on the wheels and step the engine.
 * Expected values are mostly bounds, since the exact motion depends on the simulation.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {
using glm::vec3;

// A small car on a wide floor: a 1 x 0.4 x 2 box of 400 kg above its centre of mass (the object's origin,
// low like a real car's), with a wheel near each corner.
class WheelColliderTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    // A height of 0.6 is the wheel radius of 0.3 plus the suspension travel of 0.3, so the wheels
    // begin at about floor level with the springs extended.
    car_ = &Object("Car", {0, 0.6f, 0});
    auto& chassis = car_->AddComponent<engine::BoxCollider>();
    chassis.center = {0, 0.2f, 0};
    chassis.size = {1, 0.4f, 2};
    body_ = &car_->AddComponent<engine::Rigidbody>();
    body_->mass = 400;
    // The order matters: the two front wheels come first, and the steering test relies on them
    // being wheels_[0] and wheels_[1].
    for (const vec3 at : {vec3(-0.6f, 0, 0.8f), vec3(0.6f, 0, 0.8f), vec3(-0.6f, 0, -0.8f), vec3(0.6f, 0, -0.8f)}) {
      auto& wheel = Object("Wheel", at, &car_->transform()).AddComponent<engine::WheelCollider>();
      wheel.radius = 0.3f;
      wheel.suspensionDistance = 0.3f;
      wheel.spring = 20000;
      wheel.damper = 1000;
      wheels_.push_back(&wheel);
    }
  }
  engine::GameObject* car_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  std::vector<engine::WheelCollider*> wheels_;
};

TEST_F(WheelColliderTest, TheCarStandsOnItsWheels) {
  Step(120);
  EXPECT_NEAR(body_->velocity().y, 0.0f, 0.05f);
  const float height = car_->transform().Position().y;
  EXPECT_GT(height, 0.3f) << "the springs hold the body off the floor";
  EXPECT_LT(height, 0.6f);
  for (const engine::WheelCollider* wheel : wheels_) {
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(wheel->rpm(), 0.0f, 1.0f);
    vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.3f, 0.03f) << "the wheel's centre is a radius above the floor";
  }
}

TEST_F(WheelColliderTest, MotorTorqueTurnsTheWheelsAndDrivesTheCarForward) {
  Step(60);
  for (engine::WheelCollider* wheel : wheels_) wheel->motorTorque = 150;
  Step(90);
  EXPECT_GT(car_->transform().Position().z, 1.0f);
  // Equal torque on both sides must not pull the car sideways.
  EXPECT_NEAR(car_->transform().Position().x, 0.0f, 0.05f);
  for (const engine::WheelCollider* wheel : wheels_) {
    EXPECT_GT(wheel->rpm(), 20.0f);
    // Its pose travels with the car.
    vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.z - car_->transform().Position().z, wheel->transform().LocalPosition().z, 0.05f);
  }
  // Kept from before braking, as the yardstick for the check that at least four fifths of the
  // speed is gone.
  const float speed = body_->velocity().z;
  // Braking stops it; steering right turns it toward +x.
  for (engine::WheelCollider* wheel : wheels_) wheel->motorTorque = 0, wheel->brakeTorque = 500;
  Step(120);
  EXPECT_LT(body_->velocity().z, speed * 0.2f);
  for (engine::WheelCollider* wheel : wheels_) wheel->brakeTorque = 0, wheel->motorTorque = 150;
  // Only the front pair steers; the rear wheels keep pushing straight ahead.
  wheels_[0]->steerAngle = wheels_[1]->steerAngle = 20;
  Step(60);
  EXPECT_GT(car_->transform().Up().y, 0.95f) << "still on its wheels";
  EXPECT_GT(car_->transform().Forward().x, 0.1f);
  EXPECT_GT(car_->transform().Position().x, 0.1f);
}

}  // namespace
