/*
 * Keeps the list of live cameras and converts between world, camera and screen space. OnEnable
 * adds a camera to the list and OnDisable or the destructor takes it out, so Main and All see only
 * enabled ones. The conversions share CameraToWorld and the view's half extent one unit ahead,
 * which keeps picking in step with the projection.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Live() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Unlist(Camera* camera) {
  auto& live = Live();
  // Keeps the order of the rest and does nothing if the camera is not listed, so destruction after
  // disabling is harmless.
  live.erase(std::remove(live.begin(), live.end(), camera), live.end());
}
}  // namespace

Camera::~Camera() { Unlist(this); }

FieldTable Camera::Fields() {
  return FieldTable()
      .Add("fieldOfView", &Camera::fieldOfView, 1.0, 179.0)
      .Add("nearClip", &Camera::nearClip, 0.001, 1000.0)
      .Add("farClip", &Camera::farClip, 0.01, 1.0e6)
      .Add("clearColor", &Camera::clearColor)
      .AddEnum("clearMode", &Camera::clearMode,
               {{"Color", ClearMode::Color}, {"Depth", ClearMode::Depth}, {"Nothing", ClearMode::Nothing}})
      .Add("depth", &Camera::depth)
      .Add("cullingMask", &Camera::cullingMask)
      .Add("main", &Camera::main);
}

Camera* Camera::Main() {
  for (Camera* c : Live())
    if (c->main) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::All() { return Live(); }

void Camera::OnEnable() {
  // Enabling twice must not list a camera twice.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}
void Camera::OnDisable() { Unlist(this); }

float Camera::Aspect() const {
  const glm::ivec2 size = Screen::Size();
  // A screen without height would divide by zero, so it counts as square.
  return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::CameraToWorld() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled object does not distort its view or camera-space distances.
  return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::ViewMatrix() const { return glm::inverse(CameraToWorld()); }

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec2 Camera::HalfExtentAtUnitDistance() const {
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ScreenPointToWorldPoint(const glm::vec3& point) const {
  const glm::vec2 size = Screen::Size();
  const glm::vec2 ndc = glm::vec2(point) / size * 2.0f - 1.0f;
  // The view widens in proportion to distance. On an 800-pixel-wide screen x = 600 gives 0.5, half
  // way from the centre to the right edge at any z.
  const glm::vec3 local(ndc * HalfExtentAtUnitDistance() * point.z, point.z);
  return glm::vec3(CameraToWorld() * glm::vec4(local, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
  const glm::vec3 origin = ScreenPointToWorldPoint({pixel, nearClip});
  const glm::vec3 beyond = ScreenPointToWorldPoint({pixel, nearClip + 1.0f});
  return Ray{origin, glm::normalize(beyond - origin)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 local(ViewMatrix() * glm::vec4(world, 1.0f));
  const glm::vec2 size = Screen::Size();
  // A point in the camera's own plane has no projection; the screen centre with z 0 stands in for
  // it.
  if (local.z == 0.0f) return {size * 0.5f, 0.0f};
  // Behind the camera z is negative, which mirrors the pixel through the centre, so callers must
  // check the sign of z.
  const glm::vec2 ndc = glm::vec2(local) / (HalfExtentAtUnitDistance() * local.z);
  return {(ndc + 1.0f) * 0.5f * size, local.z};
}

}  // namespace engine
