#pragma once
#include "engine/core/Component.h"

namespace fpskit {

// The kit's pools hold copies that die with their scene: this object, kept across scene loads,
// empties the kit's pool families after every load.
class M_SpawnerHelper : public engine::Component {
 public:
  static inline engine::Ref<M_SpawnerHelper> helperComp;

  // The single instance, created on first need unless the scene already has an object of its name.
  static M_SpawnerHelper* GetHelperComp();

  void OnSceneLoaded(int buildIndex) override;
};

}  // namespace fpskit
