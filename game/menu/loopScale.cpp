/*
 * Makes an object's scale swell and shrink with a sine wave, moving it a limited step towards the
 * target each frame.
 */
#include "game/menu/loopScale.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

engine::FieldTable loopScale::Fields() {
  return engine::FieldTable()
      .Add("speed", &loopScale::speed, -1000.0, 1000.0)
      .Add("count", &loopScale::count)
      .Add("scale", &loopScale::scale, -1000.0, 1000.0)
      .AddOpaque("thisTransform", "Transform")
      .Add("transisitionState", &loopScale::transisitionState, -1000.0, 1000.0);
}

void loopScale::Start() { thisTransform = &transform(); }

void loopScale::Update() {
  const float dt = engine::Time::Delta();
  count += speed * dt;
  const float s = std::sin(count);
  // With scale 1 and transisitionState 1 the target runs between 0 and 2 on each axis; a
  // transisitionState of 0 makes it zero, so the object shrinks away.
  const glm::vec3 target = (scale + glm::vec3(s)) * transisitionState;
  thisTransform->SetLocalScale(engine::MoveTowards(thisTransform->LocalScale(), target, kMaxStepPerSecond * dt));
}

}  // namespace game
