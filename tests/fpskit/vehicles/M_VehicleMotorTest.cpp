/*
 * Drives a small car on a flat floor to check which wheels receive torque, how the wheel models
 * roll and what happens when a wheel lacks a part. The fixture builds the car in code, and a probe
 * component added after the motor samples the wheels in each physics step, so it sees what the
 * motor has just done. Two further tests need no car: one loads a motor from a scene file and the
 * other sets the steering input directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/vehicles/M_VehicleMotor.h"
#include "support/EngineFixture.h"

namespace {
using engine::GameObject;
using fpskit::M_VehicleMotor;
using glm::vec3;
using DriveAxle = M_VehicleMotor::VehicleControls::DriveAxle;

// Records, in each physics step after the motor's, the wheels' rpm, how far each wheel has turned
// by those rpm (degrees) and their models' rotations.
class WheelProbe : public engine::Component {
 public:
  // While this is null the probe does nothing. Otherwise each wheel must have both its collider
  // and its model, because both are dereferenced unchecked.
  const M_VehicleMotor* motor = nullptr;
  std::vector<float> rpm;
  std::vector<float> turned;
  std::vector<glm::quat> model;
  void FixedUpdate() override {
    if (!motor) return;
    // The rpm and model lists hold the latest step only, while turned keeps adding up over the
    // whole test.
    rpm.clear();
    model.clear();
    size_t i = 0;
    for (const auto* wheels : {&motor->frontWheels, &motor->backWheels})
      for (const M_VehicleMotor::Wheel& w : *wheels) {
        rpm.push_back(w.wheel->rpm());
        model.push_back(w.trans->LocalRotation());
        if (turned.size() <= i) turned.push_back(0.0f);
        // Revolutions per minute times 360 / 60 gives degrees per second: 60 rpm over a step of
        // 0.02 s adds 7.2 degrees.
        turned[i++] += rpm.back() * 360.0f / 60.0f * engine::Time::Delta();
      }
  }
};

// A small car of 400 kg on a wide floor, a wheel near each corner with a model object of its own.
class M_VehicleMotorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject& floor = GameObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, which puts the top of the floor at y = 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    car_ = &GameObject::Create("Car");
    car_->transform().SetPosition({0, 0.6f, 0});
    auto& chassis = car_->AddComponent<engine::BoxCollider>();
    // The chassis spans 0 to 0.4 above the car's origin and 0.5 to each side, so the wheels at 0.6
    // stand outside it.
    chassis.center = {0, 0.2f, 0};
    chassis.size = {1, 0.4f, 2};
    car_->AddComponent<engine::Rigidbody>().mass = 400;
    motor_ = &car_->AddComponent<M_VehicleMotor>();
    motor_->vehicleControls.motorTorque = 150;
    // Left before right and front before back; Torques() and the probe's lists come out in this
    // same order.
    for (const vec3 at : {vec3(-0.6f, 0, 0.8f), vec3(0.6f, 0, 0.8f), vec3(-0.6f, 0, -0.8f), vec3(0.6f, 0, -0.8f)}) {
      auto& wheel = Child("Wheel", at).AddComponent<engine::WheelCollider>();
      wheel.radius = 0.3f;
      wheel.spring = 20000;
      wheel.damper = 1000;
      (at.z > 0 ? motor_->frontWheels : motor_->backWheels).push_back({&wheel, &Child("Model", at).transform()});
    }
    // Has to be added after the motor, or each sample would pair this step's rpm with the previous
    // step's model rotation.
    probe_ = &car_->AddComponent<WheelProbe>();
    probe_->motor = motor_;
  }
  // Needs car_ to be set. Wheel and model are siblings under the car, so a model's local rotation
  // is relative to the car and not to its collider.
  GameObject& Child(const char* name, vec3 at) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&car_->transform(), false);
    object.transform().SetLocalPosition(at);
    return object;
  }
  std::vector<float> Torques() const {
    std::vector<float> torques;
    for (const auto* wheels : {&motor_->frontWheels, &motor_->backWheels})
      for (const M_VehicleMotor::Wheel& w : *wheels) torques.push_back(w.wheel->motorTorque);
    return torques;
  }

  GameObject* car_ = nullptr;
  M_VehicleMotor* motor_ = nullptr;
  WheelProbe* probe_ = nullptr;
};

// Two-wheel drive drives the front wheels only; four-wheel drive all four.
TEST_F(M_VehicleMotorTest, TheDriveAxleChoosesTheWheelsThatGetTheTorque) {
  EXPECT_EQ(motor_->vehicleControls.driveAxle, DriveAxle::TwoWheel);
  Step(60);
  // The torque is given whole to each driven wheel, not shared out among them; the same holds for
  // the 80 with four driven wheels below.
  EXPECT_EQ(Torques(), (std::vector<float>{150, 150, 0, 0}));
  const float z = car_->transform().Position().z;
  EXPECT_GT(z, 0.5f) << "the front wheels drive the car forward";
  motor_->vehicleControls.driveAxle = DriveAxle::FourWheel;
  motor_->vehicleControls.motorTorque = 80;
  Step(2);
  EXPECT_EQ(Torques(), (std::vector<float>{80, 80, 80, 80}));
}

// Each model rolls about its x axis as far as its wheel turned, driven or not: it keeps turning at a
// steady speed and turns back when the car backs.
TEST_F(M_VehicleMotorTest, EachWheelModelRollsAsFarAsItsWheelTurns) {
  const struct {
    float torque;
    int steps;
    float rpmSign;
  } phases[] = {{150, 150, 1}, {-300, 300, -1}};
  std::vector<float> before(4, 0.0f);
  for (const auto& phase : phases) {
    SCOPED_TRACE(phase.torque);
    motor_->vehicleControls.motorTorque = phase.torque;
    Step(phase.steps);
    ASSERT_EQ(probe_->rpm.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_GT(probe_->rpm[i] * phase.rpmSign, 10.0f) << "the wheel rolls the torque's way, the back ones undriven";
      // Measured from the end of the previous phase, so the backward phase must also make up for
      // any forward rolling left at its start.
      EXPECT_GT((probe_->turned[i] - before[i]) * phase.rpmSign, 360.0f) << "more than a turn in that direction";
      const glm::quat expected = glm::quat(glm::radians(vec3(probe_->turned[i], 0, 0)));
      // A quaternion and its negative are the same rotation, hence the absolute value: 370 degrees
      // gives the negative of 10 degrees. The dot product is the cosine of half the angle between
      // the two, so this tolerance allows about 1.6 degrees.
      EXPECT_NEAR(std::abs(glm::dot(probe_->model[i], expected)), 1.0f, 1e-4f);
    }
    before = probe_->turned;
  }
}

// Wheels missing their collider are skipped and those missing their model are still driven.
TEST_F(M_VehicleMotorTest, AWheelMissingItsColliderOrModelDoesNotStopTheOthers) {
  GameObject& remains = GameObject::Create("Remains");
  // The new entry moves the others up by one: index 1 is now the complete left wheel, and index 2
  // the right one, which loses its model on the next line.
  motor_->frontWheels.insert(motor_->frontWheels.begin(), {nullptr, &remains.transform()});
  motor_->frontWheels[2].trans = nullptr;
  // The probe would dereference the missing collider and model, so it is switched off here.
  probe_->motor = nullptr;
  Step(3);
  // The whole entry is skipped, so its model keeps the identity rotation; glm's constructor takes
  // w first.
  EXPECT_EQ(remains.transform().LocalRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(motor_->frontWheels[1].wheel->motorTorque, 150);
  EXPECT_EQ(motor_->frontWheels[2].wheel->motorTorque, 150);
}

using M_VehicleMotorSceneTest = testing_support::EngineFixture;

// A scene file names the wheels by path and the drive axle by name; steering beyond 1 is refused.
TEST_F(M_VehicleMotorSceneTest, AVehicleMotorComesFromASceneFile) {
  // The loader finds component types by name, so they must be registered before the scene is
  // loaded.
  engine::RegisterPhysicsComponents();
  fpskit::RegisterFpsKitComponents();
  // The steering text is pasted in as it stands and so becomes a JSON number, not a string.
  auto scene = [](const std::string& steering) {
    return R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"},
      {"type": "M_VehicleMotor", "inputRotation": )" +
           steering + R"(,
       "vehicleControls": {"motorTorque": 40, "driveAxle": "FourWheel"},
       "frontWheels": [{"wheel": "Car/Wheel", "trans": "Car/Wheel/Model"}]}],
      "children": [{"name": "Wheel", "components": [{"type": "WheelCollider"}],
                    "children": [{"name": "Model"}]}]}]})";
  };
  WriteAsset("scenes/First.json", scene("-0.5"));
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  const engine::Scene& loaded = Engine().ActiveScene();
  const auto& motor = *loaded.Find("Car")->GetComponent<M_VehicleMotor>();
  EXPECT_EQ(motor.InputRotation(), -0.5f);
  EXPECT_EQ(motor.vehicleControls.driveAxle, DriveAxle::FourWheel);
  EXPECT_EQ(motor.vehicleControls.brakeTorque, 1000.0f) << "unnamed fields keep their defaults";
  ASSERT_EQ(motor.frontWheels.size(), 1u);
  // The same kind of path yields the collider on the object for wheel and the object's transform
  // for trans.
  EXPECT_EQ(motor.frontWheels[0].wheel, loaded.Find("Car/Wheel")->GetComponent<engine::WheelCollider>());
  EXPECT_EQ(motor.frontWheels[0].trans, &loaded.Find("Car/Wheel/Model")->transform());

  // A file with 3 fails to load and the error names the field, whereas SetInputRotation below
  // turns the same 3 into 1.
  WriteAsset("scenes/First.json", scene("3"));
  engine::LogCapture log;
  EXPECT_FALSE(Engine().LoadSceneNow("First"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inputRotation"));
}

TEST(M_VehicleMotorInputTest, SteeringInputIsClampedToPlusOrMinusOne) {
  const struct {
    float written;
    float stored;
  } cases[] = {{3, 1}, {-0.5f, -0.5f}, {-7, -1}, {1, 1}, {0, 0}, {std::numeric_limits<float>::infinity(), 1}};
  // Made without an object or an engine, so setting and reading the steering must not depend on
  // either.
  M_VehicleMotor motor;
  for (const auto& c : cases) {
    motor.SetInputRotation(c.written);
    EXPECT_EQ(motor.InputRotation(), c.stored) << c.written;
  }
  // A value inside the range, different from the 1 the loop leaves behind, shows that NaN neither
  // replaces it nor moves it to a limit. Comparisons with NaN are false, so limits alone would not
  // catch it.
  motor.SetInputRotation(0.25f);
  motor.SetInputRotation(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(motor.InputRotation(), 0.25f) << "a NaN keeps the value";
}

}  // namespace
