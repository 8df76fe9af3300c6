/*
 * Keeps the enabled lights in the order they were enabled, so that First() can return the
 * earliest; disabling or destroying a light takes it out.
 */
#include "engine/gfx/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Light*>& Live() {
  static std::vector<Light*> lights;
  return lights;
}

// Does nothing for an unlisted light, so the destructor can follow OnDisable.
void Unlist(Light* light) {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), light), live.end());
}
}  // namespace

Light::~Light() { Unlist(this); }

FieldTable Light::Fields() {
  return FieldTable().Add("color", &Light::color, 0.0, 1.0).Add("intensity", &Light::intensity, 0.0, 100.0);
}

Light* Light::First() { return Live().empty() ? nullptr : Live().front(); }

glm::vec3 Light::Direction() const { return transform().Forward(); }

void Light::OnEnable() {
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void Light::OnDisable() { Unlist(this); }

}  // namespace engine
