#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "fpskit/core/FPS_Input.h"

namespace fpskit {

// A button that only registers with the touch dispatcher; entering a vehicle is not wired to it.
class Btn_EnterVehicle : public engine::Component {
 public:
  FPS_Input::Button btnInfo;

  static engine::FieldTable Fields() { return engine::FieldTable().Add("btnInfo", &Btn_EnterVehicle::btnInfo); }

  void OnEnable() override { FPS_Input::AddButton(btnInfo); }
  void OnDisable() override { FPS_Input::RemoveButton(btnInfo); }
};

}  // namespace fpskit
