#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/motor/M_CharacterMotor.h"
#include "support/EngineFixture.h"

namespace motor_test {

// Runs a test's code in every physics step, after the motor's step, and records the motor's
// messages.
class StepProbe : public engine::Component {
 public:
  StepProbe() {
    Receive("OnFall", &StepProbe::OnFall);
    Receive("OnLand", &StepProbe::OnLand);
    Receive("OnJump", &StepProbe::OnJump);
    Receive("OnExternalVelocity", &StepProbe::OnExternalVelocity);
  }
  std::function<void()> onStep;
  std::vector<std::string> messages;

  void FixedUpdate() override {
    if (onStep) onStep();
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), name));
  }

 private:
  void OnFall() { messages.push_back("OnFall"); }
  void OnLand() { messages.push_back("OnLand"); }
  void OnJump() { messages.push_back("OnJump"); }
  void OnExternalVelocity() { messages.push_back("OnExternalVelocity"); }
};

struct Character {
  engine::GameObject& object;
  engine::CharacterController& controller;
  fpskit::M_CharacterMotor& motor;
  StepProbe& probe;
  engine::Transform& transform() const { return object.transform(); }
  glm::vec3 Feet() const { return object.transform().Position() + glm::vec3(0, -controller.height / 2, 0); }
};

// A headless engine with physics and the pieces of an arena a character meets: floor, walls,
// steps, ramps, a ceiling, platforms and water.
class MotorWorld : public testing_support::EngineFixture {
 protected:
  engine::BoxCollider& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                           const glm::vec3& eulerDegrees = glm::vec3(0)) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(center);
    object.transform().SetEulerAngles(eulerDegrees);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }
  // Ground whose top is at y = 0, reaching `halfWidth` from the origin on x and z.
  engine::BoxCollider& Floor(float halfWidth = 50) {
    return Box("Floor", {0, -0.5f, 0}, {2 * halfWidth, 1, 2 * halfWidth});
  }
  // A block `height` tall and 40 long with its near face at x = `nearX`.
  engine::BoxCollider& StepBlock(float height, float nearX) {
    return Box("Step", {nearX + 20, height / 2, 0}, {40, height, 8});
  }
  // A ramp rising toward +x by `degrees`, from the floor at x = `fromX`, `length` along its surface.
  engine::BoxCollider& Ramp(float degrees, float fromX, float length, float width = 8) {
    const float radians = glm::radians(degrees);
    const glm::vec3 normal(-std::sin(radians), std::cos(radians), 0);
    const glm::vec3 surfaceMiddle(fromX + length / 2 * std::cos(radians), length / 2 * std::sin(radians), 0);
    return Box("Ramp", surfaceMiddle - normal * 0.5f, {length, 1, width}, {0, 0, degrees});
  }
  // Where the feet of a character of radius 0.5 go to stand just clear of that ramp above `x`.
  static glm::vec3 OnRamp(float degrees, float fromX, float x) {
    const float radians = glm::radians(degrees);
    const float surface = (x - fromX) * std::tan(radians);
    return {x, surface + 0.5f / std::cos(radians) - 0.5f + 0.1f, 0};
  }

  // A character of height 2 and radius 0.5 whose feet are at `feet`, with its motor's defaults.
  Character AddCharacter(const glm::vec3& feet) {
    engine::GameObject& object = engine::GameObject::Create("Player");
    object.transform().SetPosition(feet + glm::vec3(0, 1.0f, 0));
    auto& controller = object.AddComponent<engine::CharacterController>();
    auto& motor = object.AddComponent<fpskit::M_CharacterMotor>();
    auto& probe = object.AddComponent<StepProbe>();
    return {object, controller, motor, probe};
  }
  // A character standing at rest on the floor.
  Character StandingCharacter(const glm::vec3& feet = glm::vec3(0, 0.05f, 0)) {
    Character c = AddCharacter(feet);
    RunSteps(25);
    EXPECT_TRUE(c.motor.IsGrounded());
    return c;
  }

  // Frames of 1/60 s until `steps` more physics steps have run.
  void RunSteps(int steps) {
    const long long target = engine::Time::PhysicsStepCount() + steps;
    while (engine::Time::PhysicsStepCount() < target) EngineFixture::Step();
  }
  void RunSeconds(float seconds) { RunSteps(static_cast<int>(std::lround(seconds / engine::Time::FixedDelta()))); }

  static glm::vec3 Horizontal(const glm::vec3& v) { return {v.x, 0, v.z}; }
};

}  // namespace motor_test
