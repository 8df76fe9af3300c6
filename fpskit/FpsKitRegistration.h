#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fpskit {

// Makes the kit's components known to scene files by their class names.
void RegisterFpsKitComponents();

// What the kit's objects in the active scene show to the outside (the app's run figures).
struct KitWeaponState {
  std::string name;
  int32_t magazine = 0;  // rounds loaded
  int32_t reserve = 0;
};
struct KitPlayerState {
  glm::vec3 position{0.0f};
  bool grounded = false;
  bool inWater = false;
  std::optional<KitWeaponState> weapon;  // the hub design's gun in hand
};
struct KitTargetState {
  std::string name;  // the target's, the object above the hit part
  int32_t damageTaken = 0;
};
// The first kit character of the scene, if any.
std::optional<KitPlayerState> KitPlayer();
std::vector<KitTargetState> KitTargets();

}  // namespace fpskit
