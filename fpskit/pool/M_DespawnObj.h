#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace fpskit {

// Switches its object off `time` seconds after it was switched on, returning a pooled copy to its
// pool. Unless dontDestroyThis, it then removes itself: a pooled copy must set dontDestroyThis, or
// after its first use nothing frees it again.
class M_DespawnObj : public engine::Component {
 public:
  float time = 0.0f;  // seconds until the object deactivates; 0: never
  bool dontDestroyThis = false;
  float counter = 0.0f;  // when the object was last switched on

  static engine::FieldTable Fields();
  // Switches `obj` off after `time` seconds through a component that then removes itself.
  static void Despawn(engine::GameObject& obj, float time);

  void OnEnable() override;
  void Update() override;
};

}  // namespace fpskit
