#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// P leaves an arena for the menu scene; on a phone the key gets an on-screen "Menu" button.
class MenuKey : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace fpskit
