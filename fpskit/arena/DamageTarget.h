#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class TextMesh;
}

namespace fpskit {

struct O_DamageObj;

// On the part of a target that shots hit: adds up the damage of each "TakeDamage" and shows the
// total on its read-out.
class DamageTarget : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> readOut;
  int32_t damageTaken = 0;

  DamageTarget();

  static engine::FieldTable Fields();

  void Start() override { Show(); }
  void TakeDamage(const O_DamageObj& damage);

 private:
  void Show() const;
};

}  // namespace fpskit
