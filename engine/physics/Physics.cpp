/*
 * Checks the arguments of a query, turns them into a unit direction and a Bullet shape, and hands
 * them with a filter to the current physics world. The single-hit casts share one path:
 * CastDirection rejects what cannot hit, the world returns a list, and First takes its front.
 * Without a world, queries return empty results and setting gravity has no effect.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The unit direction of a cast, or none when nothing can be hit.
std::optional<glm::vec3> CastDirection(const glm::vec3& direction, float maxDistance) {
  const float length = glm::length(direction);
  // The comparisons are negated so that NaN fails them too; `length <= 0` would let it through. An
  // infinite maxDistance is accepted, because the world cuts the cast to its own bounds.
  if (!(maxDistance > 0) || !(length > 0) || !std::isfinite(length) || !PhysicsWorld::Current()) return std::nullopt;
  return direction / length;
}

// Relies on the nearest hit being at the front: the world sorts ray hits by distance, and a sweep
// returns one hit at most.
std::optional<RaycastHit> First(const std::vector<RaycastHit>& hits) {
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

// A capsule shape along its segment, with the rotation that stands its y axis on the segment.
struct CapsulePose {
  btCapsuleShape shape;
  glm::vec3 centre;
  glm::quat rotation;
};

// Bullet's capsule stands on y and takes the distance between its end-sphere centres, so the span
// goes in without the radius. Points (0, 0.5, 0) and (0, 1.5, 0) give length 1, centre (0, 1, 0)
// and no rotation.
CapsulePose PoseOf(const Capsule& capsule) {
  const glm::vec3 span = capsule.point1 - capsule.point0;
  const float length = glm::length(span);
  // Equal end points give no direction to divide out, so the rotation stays identity and the
  // capsule is a sphere.
  const glm::quat rotation = length > 0 ? glm::rotation(glm::vec3(0, 1, 0), span / length) : glm::quat(1, 0, 0, 0);
  return {btCapsuleShape(std::max(capsule.radius, 0.0f), length), (capsule.point0 + capsule.point1) * 0.5f, rotation};
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           uint32_t layerMask, bool queryTriggers) {
  const std::optional<glm::vec3> dir = CastDirection(direction, maxDistance);
  if (!dir) return std::nullopt;
  // The last argument asks for the nearest hit alone, which lets the world shorten its reach as it
  // finds closer ones.
  return First(PhysicsWorld::Current()->Raycast(origin, *dir, maxDistance, {layerMask, queryTriggers}, false));
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool queryTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool queryTriggers) {
  const std::optional<glm::vec3> dir = CastDirection(direction, maxDistance);
  if (!dir) return {};
  return PhysicsWorld::Current()->Raycast(origin, *dir, maxDistance, {layerMask, queryTriggers}, true);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool queryTriggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, queryTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance, uint32_t layerMask, bool queryTriggers) {
  const std::optional<glm::vec3> dir = CastDirection(direction, maxDistance);
  // Rejects a negative or NaN radius; zero is allowed.
  if (!dir || !(radius >= 0)) return std::nullopt;
  const btSphereShape sphere(radius);
  return First(PhysicsWorld::Current()->Sweep(sphere, origin, glm::quat(1, 0, 0, 0), *dir, maxDistance,
                                              {layerMask, queryTriggers}));
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                              bool queryTriggers) {
  return SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, queryTriggers);
}

std::optional<RaycastHit> Physics::CapsuleCast(const Capsule& capsule, const glm::vec3& direction, float maxDistance,
                                               uint32_t layerMask, bool queryTriggers,
                                               std::span<const Collider* const> ignore) {
  const std::optional<glm::vec3> dir = CastDirection(direction, maxDistance);
  if (!dir) return std::nullopt;
  const CapsulePose pose = PoseOf(capsule);
  return First(PhysicsWorld::Current()->Sweep(pose.shape, pose.centre, pose.rotation, *dir, maxDistance,
                                              {layerMask, queryTriggers, ignore}));
}

std::vector<Penetration> Physics::CapsulePenetrations(const Capsule& capsule, uint32_t layerMask, bool queryTriggers,
                                                      std::span<const Collider* const> ignore) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  const CapsulePose pose = PoseOf(capsule);
  return world->Penetrations(pose.shape, pose.centre, pose.rotation, {layerMask, queryTriggers, ignore});
}

glm::vec3 Physics::Gravity() {
  const PhysicsWorld* world = PhysicsWorld::Current();
  // Callers get a usable value even before a world exists.
  return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

}  // namespace engine
