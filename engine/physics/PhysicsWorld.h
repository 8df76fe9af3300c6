#pragma once
// Engine-internal: the Bullet world behind the physics module, its records of colliders and bodies,
// and the queries Physics and the components call.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;
class WheelCollider;
struct BodyRecord;

// A collider's shape placed in world space, scale applied.
struct WorldShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere, capsule
  float halfLength = 0.0f;      // capsule: from its centre to the centre of an end sphere
  int axis = 1;                 // capsule
  const Mesh* mesh = nullptr;
  glm::vec3 scale{1.0f};  // mesh
  bool trigger = false;
  bool SameForm(const WorldShape& other) const;  // all but the pose
};

struct ColliderRecord {
  Collider* collider = nullptr;
  size_t index = 0;  // in the world's list
  bool placed = false;
  BodyRecord* body = nullptr;  // when part of a body
  WorldShape shape;
  btTransform local;  // in the body's space, when part of one
  std::unique_ptr<btCollisionShape> btShape;
  std::vector<btScalar> vertices;  // a mesh's triangles, which btShape refers to
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btCollisionObject> object;  // when static
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  size_t index = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> members;  // in the compound's child order
  bool rebuild = true;
  float builtMass = 0.0f;
  bool builtKinematic = false;
  glm::vec3 position{0.0f};  // the transform's pose when the body was last placed or written
  glm::quat rotation{1, 0, 0, 0};
  btVector3 linearBefore{0, 0, 0};  // velocities before the last step, for collisions' relative speed
  btVector3 angularBefore{0, 0, 0};
  std::vector<WheelCollider*> wheels;  // in the vehicle's wheel order
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);

  void Step(float seconds);
  // Brings colliders and bodies to where their transforms and fields say, when anything changed.
  void Sync();

  struct Filter {
    uint32_t layerMask = kDefaultRaycastLayers;
    bool queryTriggers = false;
    std::span<const Collider* const> ignore{};
    const BodyRecord* ignoreBody = nullptr;
    bool Accepts(const Collider& collider) const;
  };
  // `direction` is unit length; hits nearest first (only the nearest unless `all`).
  std::vector<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  const Filter& filter, bool all);
  std::vector<RaycastHit> Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                                const glm::vec3& direction, float maxDistance, const Filter& filter);
  std::vector<Penetration> Penetrations(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& rotation,
                                        const Filter& filter);

  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }

  btRigidBody* BodyOf(const Rigidbody& rigidbody) const;
  // The body brought up to its fields and transform, for changing its motion.
  btRigidBody* Ready(Rigidbody& rigidbody);
  // The vehicle wheel of `wheel`, or null while it has none.
  const btWheelInfo* WheelOf(const WheelCollider& wheel) const;

  // The collider behind a Bullet object (and a compound's child index), or null.
  static Collider* ColliderAt(const btCollisionObject* object, int child);

 private:
  struct Contact {
    Collider* a;
    Collider* b;
    glm::vec3 point;
    glm::vec3 normal;  // out of b, toward a
  };

  void Place(ColliderRecord& record);
  void Unplace(ColliderRecord& record);
  void SyncStatic(ColliderRecord& record);
  void SyncBody(BodyRecord& body);
  void Rebuild(BodyRecord& body);
  void BuildVehicles();
  // Casts the wheels and applies their forces before the step, so that they count in its motion.
  void ApplyWheels(float seconds);
  void WriteBack();
  std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  const Filter& filter, bool all);
  float WithinWorld(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float margin) const;
  void ReportContacts();
  // The velocity at `point` of the collider's body as it was before the last step.
  static glm::vec3 PointVelocity(const Collider& collider, const glm::vec3& point);
  void Notify(const std::vector<Contact>& contacts, bool enter);
  void Exit(const Collider& collider);
  friend class WheelRaycaster;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::vector<Contact> contacts_;  // touching pairs after the last step, ordered by (a, b)
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool dirty_ = true;
  bool wheelsChanged_ = false;
  unsigned long long seenChanges_ = 0;
};

}  // namespace engine
