/*
 * Drives a spring from the component's own callbacks, so input reaches the camera only while it is
 * enabled.
 */
#include "fpskit/weapons/M_RegularCamera.h"

namespace fpskit {

engine::FieldTable M_RegularCamera::Fields() {
  return engine::FieldTable()
      .Add("simpleSpring", &M_RegularCamera::simpleSpring)
      .Add("trans", &M_RegularCamera::trans)
      .Add("startingPosition", &M_RegularCamera::startingPosition)
      .Add("camToChild", &M_RegularCamera::camToChild);
}

// Has to precede Enable, which puts the target's parent at the position recorded here.
void M_RegularCamera::Awake() { simpleSpring.Init(); }

void M_RegularCamera::OnEnable() { simpleSpring.Enable(); }

void M_RegularCamera::OnDisable() { simpleSpring.Disable(); }

void M_RegularCamera::LateUpdate() { simpleSpring.FixPosition(); }

}  // namespace fpskit
