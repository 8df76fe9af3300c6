/*
 * Runs a physics cart under CartShuttle and checks the motion that results, not the shuttle's own
 * state. The fixture builds the floor; AddCart assembles body, motor, wheels and shuttle, leaving
 * pointers that the test reads between steps. The long test gathers extremes over a whole run and
 * asserts on them once the run ends. A second test covers a shuttle whose object has no motor,
 * through the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "fpskit/arena/CartShuttle.h"
#include "fpskit/vehicles/M_VehicleMotor.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using fpskit::CartShuttle;
using fpskit::M_VehicleMotor;
using glm::vec3;

// How far a model is rolled about its local x axis, in degrees.
float Roll(const engine::Transform& model) {
  // For a turn about x alone, q.x is sin(a/2) and q.w is cos(a/2), so doubling the atan2 gives a:
  // 0.707 and 0.707 give 45, doubled to 90. A turn about another axis would spoil the result.
  const glm::quat q = model.LocalRotation();
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

// A floor and a cart of 150 kg tuned as the arenas' one, facing `yaw`, shuttling over a 4 m lane.
class CartShuttleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject& floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
  }
  void AddCart(float yaw) {
    cart_ = &GameObject::Create("Cart");
    cart_->transform().SetPosition(kStart);
    cart_->transform().SetEulerAngles({0, yaw, 0});
    auto& body = cart_->AddComponent<engine::Rigidbody>();
    body.mass = 150;
    body.drag = 2;
    body.angularDrag = 2;
    auto& chassis = cart_->AddComponent<engine::BoxCollider>();
    // The box's underside is 0.35 - 0.25 = 0.1 above the cart's origin, which leaves the wheels to
    // carry the cart.
    chassis.center = {0, 0.35f, 0};
    chassis.size = {1, 0.5f, 1.9f};
    motor_ = &cart_->AddComponent<M_VehicleMotor>();
    motor_->vehicleControls.motorTorque = 28;
    motor_->vehicleControls.driveAxle = M_VehicleMotor::VehicleControls::DriveAxle::FourWheel;
    // The sign of z sorts the wheels below: positive ones go to the motor's front list, the others
    // to its back list.
    for (const vec3 at : {vec3(-0.6f, 0, 0.65f), vec3(0.6f, 0, 0.65f), vec3(-0.6f, 0, -0.65f), vec3(0.6f, 0, -0.65f)}) {
      GameObject& wheelObject = Child("Wheel", cart_->transform(), at);
      auto& wheel = wheelObject.AddComponent<engine::WheelCollider>();
      wheel.radius = 0.25f;
      wheel.suspensionDistance = 0.1f;
      wheel.spring = 8000;
      wheel.damper = 600;
      GameObject& model = Child("Model", wheelObject.transform(), {0, -0.05f, 0});
      (at.z > 0 ? motor_->frontWheels : motor_->backWheels).push_back({&wheel, &model.transform()});
    }
    shuttle_ = &cart_->AddComponent<CartShuttle>();
    shuttle_->range = 4;
  }
  // Parents the object before placing it, so `at` is an offset in the parent's frame and turns
  // with the cart's yaw.
  static GameObject& Child(const char* name, engine::Transform& parent, vec3 at) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(at);
    return object;
  }

  static constexpr vec3 kStart{0, 0.3f, 0};
  GameObject* cart_ = nullptr;
  M_VehicleMotor* motor_ = nullptr;
  CartShuttle* shuttle_ = nullptr;
};

// Over 30 s the cart goes back and forth along its own forward axis at a walking pace, within the
// lane but for a short overshoot, upright and straight, its wheels' models turning both ways.
TEST_F(CartShuttleTest, ShuttlesAlongItsLaneWithItsWheelsTurningBothWays) {
  for (const float yaw : {0.0f, 90.0f, -140.0f}) {
    SCOPED_TRACE(yaw);
    AddCart(yaw);
    // Taken once, before the cart moves. A cart that swerves is still measured against its first
    // heading, so the swerve shows up as sideways drift.
    const vec3 forward = cart_->transform().Forward();
    float nearest = 0, farthest = 0, fastest = 0, sideways = 0, lowestUp = 1;
    int reversals = 0;
    float lastTorque = motor_->vehicleControls.motorTorque;
    float forwardRoll = 0, backwardRoll = 0;  // the front-left model's, degrees
    float lastRoll = Roll(*motor_->frontWheels[0].trans);
    for (int frame = 0; frame < 30 * 60; ++frame) {
      Step();
      const vec3 offset = cart_->transform().Position() - kStart;
      const float along = glm::dot(offset, forward);
      nearest = std::min(nearest, along);
      farthest = std::max(farthest, along);
      // Removing the forward part and the height leaves the horizontal distance from the lane's
      // centre line.
      sideways = std::max(sideways, glm::length(offset - along * forward - vec3(0, offset.y, 0)));
      fastest = std::max(fastest, glm::length(cart_->GetComponent<engine::Rigidbody>()->velocity()));
      lowestUp = std::min(lowestUp, cart_->transform().Up().y);
      // Each change of the motor's torque counts as one reversal, so this relies on the torque
      // staying constant between turns.
      reversals += motor_->vehicleControls.motorTorque != lastTorque;
      lastTorque = motor_->vehicleControls.motorTorque;
      const float roll = Roll(*motor_->frontWheels[0].trans);
      // Wraps the difference, so a roll passing from 179 to -179 counts as 2 degrees forward and
      // not 358 back.
      const float turned = engine::SignedAngle(roll - lastRoll);
      (turned > 0 ? forwardRoll : backwardRoll) += std::abs(turned);
      lastRoll = roll;
    }
    EXPECT_GE(reversals, 6) << "it turns back at both ends, again and again";
    EXPECT_GT(farthest, 4.0f);
    EXPECT_LT(farthest, 4.5f);
    // The extremes start at 0, so this fails unless the cart comes back past its starting point.
    EXPECT_LT(nearest, 0.0f);
    EXPECT_GT(nearest, -0.5f);
    EXPECT_GT(fastest, 1.0f);
    EXPECT_LT(fastest, 2.0f);
    EXPECT_LT(sideways, 0.1f) << "it keeps to its lane";
    // An up vector with y = 0.98 leans about 11.5 degrees.
    EXPECT_GT(lowestUp, 0.98f) << "it stays upright";
    // A 0.25 m wheel rolling 4 m turns about 917 degrees, so 1000 takes more than one trip in each
    // direction.
    EXPECT_GT(forwardRoll, 1000.0f);
    EXPECT_GT(backwardRoll, 1000.0f);
    // The next yaw's cart starts at the same spot, so this one has to be gone first.
    engine::Destroy(*cart_);
    Step();
  }
}

// A shuttle with no motor to drive says so and does nothing else.
TEST_F(CartShuttleTest, WithoutAMotorItSaysSo) {
  // Starts capturing before the shuttle exists, so a warning from any point of its start-up is
  // caught.
  engine::LogCapture log;
  GameObject::Create("Trolley").AddComponent<CartShuttle>();
  Step(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CartShuttle on Trolley has no M_VehicleMotor"));
}

}  // namespace
