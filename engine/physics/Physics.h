#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/Ray.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast".
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr uint32_t kAllLayers = ~0u;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, out of it
  float distance = 0.0f;   // from the cast's origin, along its direction
  Collider* collider = nullptr;
  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;  // the collider's attached body, or null
};

// A capsule in world space: the centres of its two end spheres, and their radius.
struct Capsule {
  glm::vec3 point0{0.0f};
  glm::vec3 point1{0.0f};
  float radius = 0.5f;
};

// How far and which way a shape must move to stop overlapping one collider.
struct Penetration {
  Collider* collider = nullptr;
  glm::vec3 direction{0.0f};  // unit
  float distance = 0.0f;
};

// Queries of the physics world of the engine's physics module (none without one: every cast
// misses). A collider takes part when its object's layer is in `layerMask`, and a trigger only with
// `queryTriggers`. A cast never hits a collider it starts inside (a ray whose origin is inside, a
// shape that overlaps it at the start by more than kTouchTolerance), so casts from inside a
// character's own capsule reach what is beyond; one touching a collider at the start and moving into
// it hits it at distance 0. A zero or negative distance, or a zero direction, hits nothing.
// Directions need not be unit length.
class Physics {
 public:
  static constexpr float kTouchTolerance = 0.001f;

  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                           bool queryTriggers = false);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
  // Every collider the ray hits, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                            bool queryTriggers = false);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
  // A sphere of `radius` centred at `origin` moved along `direction`; the hit's distance is how far
  // its centre travelled, its point where it touches the collider.
  static std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                              bool queryTriggers = false);
  static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);

  // For character controllers: the first collider a capsule moved along `direction` meets, skipping
  // the colliders in `ignore` (its own); the same rules as the casts above.
  static std::optional<RaycastHit> CapsuleCast(const Capsule& capsule, const glm::vec3& direction, float maxDistance,
                                               uint32_t layerMask, bool queryTriggers,
                                               std::span<const Collider* const> ignore = {});
  // The colliders the capsule overlaps by more than kTouchTolerance, each with the move that
  // separates them (one collider at a time; repeat after moving when several overlap).
  static std::vector<Penetration> CapsulePenetrations(const Capsule& capsule, uint32_t layerMask, bool queryTriggers,
                                                      std::span<const Collider* const> ignore = {});

  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
