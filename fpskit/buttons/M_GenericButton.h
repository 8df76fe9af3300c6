#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/input/Input.h"
#include "fpskit/core/O_GeneralInfo.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace fpskit {

class M_GenericAgent;

// The base of the generic design's on-screen buttons: a collider that touch rays hit and an
// optional mesh that draws it, below an agent that feeds it touch, keyboard and mouse calls.
// Every call does nothing here; a concrete button overrides what it needs.
class M_GenericButton : public engine::Component {
 public:
  static constexpr int32_t kNoFinger = 1111;

  struct ButtonInfo {
    engine::Ref<engine::Collider> colBtn;
    int32_t fingerId = kNoFinger;  // the finger holding the button, written by the agent
    bool isEnabled = true;
    engine::Ref<M_GenericAgent> agent;  // on the root of the button's hierarchy
    bool isComputerControlled = false;  // keyboard-and-mouse mode
    std::string buttonName;             // the named input button mirroring it; empty for none
    engine::Ref<engine::MeshRenderer> meshRend;
    static engine::FieldTable Fields();
  };

  ButtonInfo btnInfo;
  O_GeneralInfo info;  // built at creation

  static constexpr const char* kInvalidFields = "Button Disabled Because of Invalid Fields: ";

  static engine::FieldTable Fields();

  // Finds the agent, the collider (adding a box collider when there is none) and the mesh renderer.
  void SetButtonInfoVariables();

  void Reset() override;
  // A button without its agent or collider disables itself and says so in the log.
  void Awake() override;

  virtual void OnTouchDown(const engine::Touch& /*touch*/) {}
  virtual void OnTouchHold(const engine::Touch& /*touch*/) {}
  virtual void OnTouchUp(const engine::Touch& /*touch*/) {}
  virtual void DownInformation(const engine::Touch& /*touch*/) {}
  virtual void HoldInformation(const engine::Touch& /*touch*/) {}
  virtual void UpInformation(const engine::Touch& /*touch*/) {}
  virtual void DisableBtn();
  virtual void EnableBtn();
  virtual void OnKeyboardDown() {}
  virtual void OnKeyboardHold() {}
  virtual void OnKeyboardUp() {}
  virtual void KeyboardDownInfo(const std::string& /*buttonName*/) {}
  virtual void KeyboardHoldInfo(const std::string& /*buttonName*/) {}
  virtual void KeyboardUpInfo(const std::string& /*buttonName*/) {}
  virtual void MouseMoveInfo(const glm::vec3& /*mouseMovement*/) {}
  virtual void MouseClickDown(int /*mouseClick*/) {}
  virtual void MouseClickHold(int /*mouseClick*/) {}
  virtual void MouseClickUp(int /*mouseClick*/) {}
  virtual void SwitchToComputerControlled();
  virtual void SwitchToMobileControlled();

 private:
  void ShowMesh(bool visible) const;
};

}  // namespace fpskit
