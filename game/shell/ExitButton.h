#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ReklamTamEkran;

// In a world, P (the phone's "Menu" button) goes back to the main menu, unpaused, showing an
// interstitial on the way when one has loaded.
class ExitButton : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  engine::Ref<ReklamTamEkran> reklamcagir;
};

}  // namespace game
