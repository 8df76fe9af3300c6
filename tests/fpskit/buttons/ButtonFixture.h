#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "fpskit/core/M_Agent_Regular.h"
#include "fpskit/core/FPS_Events.h"
#include "fpskit/core/FPS_Input.h"
#include "support/EngineFixture.h"

namespace button_test {

// What the hub publishes to the agent.
struct HubLog {
  std::vector<glm::vec3> movement, rotation;
  std::vector<fpskit::O_CharacterMotor*> motors;
  HubLog() {
    fpskit::FPS_Events::OnInputMovementVector.Add<&HubLog::Move>(*this);
    fpskit::FPS_Events::OnInputRotationVector.Add<&HubLog::Rotate>(*this);
    fpskit::FPS_Events::OnChangeCharacterMotor.Add<&HubLog::Motor>(*this);
  }
  ~HubLog() {
    fpskit::FPS_Events::OnInputMovementVector.Remove<&HubLog::Move>(*this);
    fpskit::FPS_Events::OnInputRotationVector.Remove<&HubLog::Rotate>(*this);
    fpskit::FPS_Events::OnChangeCharacterMotor.Remove<&HubLog::Motor>(*this);
  }
  void Move(glm::vec3 v) { movement.push_back(v); }
  void Rotate(glm::vec3 v) { rotation.push_back(v); }
  void Motor(fpskit::O_CharacterMotor* m) { motors.push_back(m); }
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A phone (touch mode, unless phone_ is cleared) with a GUI camera at the origin looking along +z, the touch dispatcher and
// the engine's input module; touches are fed through the module as pixels.
class ButtonFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    input_ = Engine().AddModule(std::make_unique<engine::InputModule>(Engine().Options()));
    guiCam_ = &engine::GameObject::Create("GUI Camera").AddComponent<engine::Camera>();
    engine::GameObject::Create("Dispatcher").AddComponent<fpskit::FPS_Input>();
  }
  void TearDown() override {
    engine::Screen::SetSize({0, 0});
    EngineFixture::TearDown();
  }
  engine::EngineOptions Options() const override {
    engine::EngineOptions options = EngineFixture::Options();
    options.phone = phone_;
    return options;
  }

  // A button of type B on a box that fills the camera's view, registered through its camera;
  // `setup` fills in its fields before it wakes.
  template <class B>
  B& AddButton(const std::string& name = "Button", const std::function<void(B&)>& setup = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    object.transform().SetPosition({0, 0, 10});
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {100, 100, 1};
    B& button = object.AddComponent<B>();
    button.btnInfo.collider = &box;
    button.btnInfo.guiCam = guiCam_;
    button.btnInfo.buttonName = name;
    if (setup) setup(button);
    object.SetActive(true);
    return button;
  }

  // A player with its agent and a head, standing on a floor far from the buttons' boxes.
  fpskit::M_Agent_Regular& AddPlayer() {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition(kPlayerPlace + glm::vec3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    engine::GameObject& player = engine::GameObject::Create("Player");
    player.transform().SetPosition(kPlayerPlace + glm::vec3(0, 1.05f, 0));
    player.AddComponent<engine::CharacterController>();
    engine::GameObject& head = engine::GameObject::Create("Head");
    head.transform().SetParent(&player.transform(), false);
    head.transform().SetLocalPosition({0, 0.5f, 0});
    auto& agent = player.AddComponent<fpskit::M_Agent_Regular>();
    agent.camInfo.camObj = &head.transform();
    agent.camInfo.minMaxRotation = {-60, 60};
    return agent;
  }
  static constexpr glm::vec3 kPlayerPlace{1000, 0, 0};

  void Touch(int finger, engine::TouchPhase phase, glm::vec2 pixel) { input_->TouchEvent(finger, phase, pixel); }
  // A finger landing at `pixel`, seen by the buttons in the frame run here.
  void Tap(glm::vec2 pixel, int finger = 1) {
    Touch(finger, engine::TouchPhase::Began, pixel);
    Step();
  }
  void Lift(glm::vec2 pixel, int finger = 1) {
    Touch(finger, engine::TouchPhase::Ended, pixel);
    Step();
  }

  bool phone_ = true;  // a fixture for the desktop sets it false in its constructor
  engine::InputModule* input_ = nullptr;
  engine::Camera* guiCam_ = nullptr;
  HubLog hub_;
};

}  // namespace button_test
