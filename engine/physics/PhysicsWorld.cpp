/*
 * Mirrors the engine's colliders, rigid bodies and wheels in a Bullet world. Add and Remove keep
 * the records and mark the world dirty; Sync later builds or moves the Bullet objects to match
 * transforms and fields. Step syncs, drives the wheels, simulates, writes poses back and then
 * reports contacts, in that order. The public queries sync first, so they see the latest
 * transforms. Rays against boxes, spheres and capsules use the tests written here, while meshes,
 * sweeps and overlaps go through Bullet.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {
// Set by the constructor and cleared by the destructor, so Current() is null once the world is
// gone and late calls from components do nothing.
PhysicsWorld* current = nullptr;

// Stored as the user index of a Bullet object to tell what its user pointer is: a ColliderRecord
// for the first, a BodyRecord for the second. Check it before casting the pointer.
enum ObjectKind { kStaticObject = 1, kBodyObject = 2 };
constexpr float kContactOffset = 0.01f;  // closer than this, two colliders touch
constexpr float kBoxMargin = 0.04f;
constexpr float kTyreFriction = 1.0f;  // grip as a share of the load on a wheel

// The index test must come first, since a body's user pointer is not a ColliderRecord. Bodies can
// answer false because Place gives a trigger its own object instead of joining it to a body.
bool IsTrigger(const btCollisionObject* object) {
  return object->getUserIndex() == kStaticObject &&
         static_cast<const ColliderRecord*>(object->getUserPointer())->shape.trigger;
}

// Only pairs that can report or respond: a trigger with anything, a dynamic body with anything.
struct PairFilter : btOverlapFilterCallback {
  // Bullet asks this for each new broadphase pair in place of its group and mask test. A kinematic
  // body against a static wall makes no pair, but either of them against a trigger does.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return IsTrigger(a) || IsTrigger(b) || !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  }
};

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

// Turns a collider's fields and transform into a world-space shape with the scale already applied.
// Sizes and scale are made absolute, so a mirrored object still gets positive extents.
WorldShape Resolve(const Collider& collider) {
  const ColliderShape s = collider.Shape();
  const Transform& t = collider.transform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  WorldShape w;
  w.kind = s.kind;
  w.trigger = collider.isTrigger;
  w.position = t.TransformPoint(s.center);
  w.rotation = glm::normalize(t.Rotation());
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      w.halfExtents = glm::abs(s.size) * scale * 0.5f;
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere cannot be squashed, so the largest scale component counts: radius 0.5 under scale
      // (1, 3, 2) becomes 1.5.
      w.radius = std::abs(s.radius) * MaxComponent(scale);
      break;
    case ColliderShape::Kind::Capsule: {
      w.axis = std::clamp(s.direction, 0, 2);
      glm::vec3 radial = scale;
      // Scale along the axis must not widen the capsule, so it is zeroed before the largest of the
      // other two is taken.
      radial[w.axis] = 0.0f;
      w.radius = std::abs(s.radius) * MaxComponent(radial);
      // Half the distance between the end-sphere centres. Height 2, radius 0.5 and a scale of 2
      // along the axis give 2 × 2 × 0.5 - 0.5 = 1.5. A height below two radii clamps to 0, which
      // is a sphere.
      w.halfLength = std::max(std::abs(s.height) * scale[w.axis] * 0.5f - w.radius, 0.0f);
      break;
    }
    case ColliderShape::Kind::Mesh:
      w.position = t.Position();
      w.mesh = s.mesh;
      // Keeps its sign, unlike the scale above, because the vertices are multiplied by it and a
      // mirrored mesh must come out mirrored.
      w.scale = t.LossyScale();
      break;
  }
  return w;
}

glm::vec3 CapsuleAxis(const WorldShape& s) {
  glm::vec3 axis(0.0f);
  axis[s.axis] = 1.0f;
  return s.rotation * axis;
}

// Makes the Bullet shape from the resolved form. The sizes are already scaled, so no scaling is
// set on the Bullet shape.
void BuildShape(ColliderRecord& r) {
  const WorldShape& s = r.shape;
  r.triangles.reset();
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
      // Thin boxes get a smaller margin, so that it stays well inside them: a half extent of 0.02
      // gives 0.005, while a unit cube's 0.5 gives the full 0.04.
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})));
      r.btShape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      r.btShape = std::make_unique<btSphereShape>(s.radius);
      break;
    case ColliderShape::Kind::Capsule:
      // Bullet's capsule height leaves out the round ends, hence twice halfLength and not the
      // total height.
      if (s.axis == 0)
        r.btShape = std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfLength);
      else if (s.axis == 1)
        r.btShape = std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfLength);
      else
        r.btShape = std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfLength);
      break;
    case ColliderShape::Kind::Mesh: {
      // Bullet's vertex array points into these two buffers without copying them, so they live in
      // the record and must not be changed or resized while the shape is in use.
      r.vertices.clear();
      r.indices.clear();
      if (s.mesh) {
        for (const glm::vec3& v : s.mesh->Vertices())
          for (int i = 0; i < 3; ++i) r.vertices.push_back(v[i] * s.scale[i]);
        for (int sub = 0; sub < s.mesh->SubMeshCount(); ++sub)
          for (uint32_t index : s.mesh->GetTriangles(sub)) r.indices.push_back(static_cast<int>(index));
      }
      // A missing mesh or one without triangles still needs a shape for its collision object; the
      // empty shape collides with nothing.
      if (r.indices.empty()) {
        r.btShape = std::make_unique<btEmptyShape>();
        break;
      }
      r.triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(r.indices.size() / 3), r.indices.data(), 3 * sizeof(int),
          static_cast<int>(r.vertices.size() / 3), r.vertices.data(), 3 * sizeof(btScalar));
      r.btShape = std::make_unique<btBvhTriangleMeshShape>(r.triangles.get(), true);
      break;
    }
  }
}

// The same walk as Collider::attachedRigidbody. The two must agree, or a hit would name a
// different body from the one the collider is part of.
Rigidbody* LiveBodyAbove(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->Parent())
    for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
      if (body->IsActiveAndEnabled()) return body;
  return nullptr;
}

// Ray against primitive shapes in world space: the entry distance and normal, none when the origin
// is inside the shape or the ray misses it.
struct Entry {
  float distance;
  glm::vec3 normal;
};

// `dir` must be unit length, which makes the leading coefficient of the quadratic 1. From (0, 0,
// -5) along +z at a unit sphere in the origin, c = 24, b = -5 and disc = 1, so the entry is at 4.
std::optional<Entry> RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& centre, float r) {
  const glm::vec3 oc = origin - centre;
  const float c = glm::dot(oc, oc) - r * r;
  if (c < 0) return std::nullopt;
  const float b = glm::dot(oc, dir);
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  // Negative means that the sphere lies behind the origin.
  if (t < 0) return std::nullopt;
  const glm::vec3 n = origin + dir * t - centre;
  // With radius 0 the hit point is the centre itself and gives no normal, so the surface is taken
  // to face the ray.
  return Entry{t, glm::length(n) > 0 ? glm::normalize(n) : -dir};
}

// Clips the ray against the three pairs of faces in the box's own space. `near` is the last entry
// and `far` the first exit; the axis that set `near` is the face hit. With half extents 1, a ray
// from (0, 0, -5) along +z gets near 4, far 6 and normal -z.
std::optional<Entry> RayBox(const glm::vec3& origin, const glm::vec3& dir, const WorldShape& s) {
  const glm::quat inverse = glm::conjugate(s.rotation);
  const glm::vec3 o = inverse * (origin - s.position);
  const glm::vec3 d = inverse * dir;
  const glm::vec3& h = s.halfExtents;
  if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) return std::nullopt;
  float near = -kInfinity, far = kInfinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by zero. It misses if it starts outside
    // them; otherwise they put no limit on it.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > near) near = t0, axis = i;
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  if (far < 0 || axis < 0) return std::nullopt;
  glm::vec3 n(0.0f);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return Entry{std::max(near, 0.0f), s.rotation * n};
}

// Takes the nearest entry among the two end spheres and the cylinder between them, after ruling
// out an origin inside by its distance to the middle segment.
std::optional<Entry> RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const WorldShape& s) {
  const glm::vec3 axis = CapsuleAxis(s);
  const glm::vec3 a = s.position - axis * s.halfLength, b = s.position + axis * s.halfLength;
  const glm::vec3 ba = b - a, oa = origin - a;
  const float baba = glm::dot(ba, ba);
  // A capsule with halfLength 0 has no segment to project on; its single centre is used.
  const float along = baba > 0 ? std::clamp(glm::dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 fromAxis = origin - (a + ba * along);
  if (glm::dot(fromAxis, fromAxis) < s.radius * s.radius) return std::nullopt;
  std::optional<Entry> best;
  auto keep = [&best](std::optional<Entry> e) {
    if (e && (!best || e->distance < best->distance)) best = e;
  };
  // A sphere entry may lie inside the cylinder, but the ray then met the capsule's surface
  // earlier, so keeping the smallest distance still gives the true entry.
  keep(RaySphere(origin, dir, a, s.radius));
  keep(RaySphere(origin, dir, b, s.radius));
  const float bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
  // The side's quadratic, multiplied through by the squared segment length. It drops to zero for a
  // ray along the axis, which can enter through the ends alone.
  const float qa = baba - bard * bard;
  if (qa > 1e-12f) {
    const float qb = baba * glm::dot(dir, oa) - baoa * bard;
    const float qc = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
    const float h = qb * qb - qa * qc;
    if (h >= 0) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // The hit's place along the axis, scaled so that 0 is one sphere centre and baba the other.
      // Beyond that range the infinite cylinder is hit outside the capsule.
      const float y = baoa + t * bard;
      if (t >= 0 && y > 0 && y < baba) {
        const glm::vec3 p = origin + dir * t;
        keep(Entry{t, glm::normalize(p - (a + ba * (y / baba)))});
      }
    }
  }
  return best;
}

// Valid for objects tagged kStaticObject alone; a body's user pointer has another type.
Collider* StaticCollider(const btCollisionObject* object) {
  return static_cast<const ColliderRecord*>(object->getUserPointer())->collider;
}

// Shared by sweeps and overlap tests: the object-level part of a filter, before the narrow phase.
bool ObjectPasses(const PhysicsWorld::Filter& filter, const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (object->getUserIndex() == kStaticObject) return filter.Accepts(*StaticCollider(object));
  // The members of a body can differ in layer, so a body passes here as a whole and the callbacks
  // test the collider they find with Accepts.
  return object->getUserIndex() == kBodyObject && object->getUserPointer() != filter.ignoreBody;
}

btTransform Pose(const WorldShape& s) { return ToBullet(s.position, s.rotation); }

bool Near(const btTransform& a, const btTransform& b) {
  // Allows for rounding when a local pose is computed again. The absolute value is needed because
  // q and -q are the same rotation.
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

// Bullet keeps (1 - d)^t of a velocity after t seconds; a drag slows by 1 / (1 + drag * step) each step.
btScalar Damping(float drag, float step) { return drag > 0 ? 1 - std::pow(1 + drag * step, -1 / step) : 0; }

// Comparing unrelated pointers with < has no specified order; their integer values give one that
// sorting can rely on.
uintptr_t Key(const Collider* c) { return reinterpret_cast<uintptr_t>(c); }
}  // namespace

// Wheels cast their suspension rays through the engine's own ray test, past their own body.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  // Keeps references, so it must not outlive the world or the body record.
  WheelRaycaster(PhysicsWorld& world, const BodyRecord& body) : world_(world), body_(body) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const glm::vec3 origin = ToGlm(from), span = ToGlm(to) - origin;
    const float length = glm::length(span);
    if (length <= 0) return nullptr;
    PhysicsWorld::Filter filter;
    filter.ignoreBody = &body_;
    // CastRay and not Raycast: this runs inside Step, after its Sync, and another Sync could
    // rebuild the very vehicle that is casting.
    const std::vector<RaycastHit> hits = world_.CastRay(origin, span / length, length, filter, false);
    if (hits.empty()) return nullptr;
    result.m_hitPointInWorld = ToBullet(hits[0].point);
    result.m_hitNormalInWorld = ToBullet(hits[0].normal);
    // Bullet wants the hit as a share of the ray: a hit at 0.2 on a ray of 0.8 gives 0.25.
    result.m_distFraction = hits[0].distance / length;
    // Non-null tells the vehicle that this wheel's ray hit something.
    return hits[0].collider;
  }

 private:
  PhysicsWorld& world_;
  const BodyRecord& body_;
};

// Compares everything but position and rotation. Those can change by moving the Bullet object,
// while a difference here means building it again. The trigger flag counts because it decides the
// object's flags and whether the collider may join a body. Meshes are compared by pointer.
bool WorldShape::SameForm(const WorldShape& o) const {
  return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && halfLength == o.halfLength &&
         axis == o.axis && mesh == o.mesh && scale == o.scale && trigger == o.trigger;
}

bool PhysicsWorld::Filter::Accepts(const Collider& collider) const {
  const int layer = collider.gameObject().Layer();
  // The range check comes before the shift, because shifting a 32-bit value by a negative count or
  // by 32 and more is undefined. Layer 2 fails against kDefaultRaycastLayers, whose bit 2 is
  // clear.
  if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return false;
  if (collider.isTrigger && !queryTriggers) return false;
  if (ignoreBody && collider.record_ && collider.record_->body == ignoreBody) return false;
  return std::find(ignore.begin(), ignore.end(), &collider) == ignore.end();
}

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so
// those are built first and must outlive it.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(ToBullet(gravity_));
  current = this;
  if (!Engine::Exists()) return;
  const Engine& engine = Engine::Instance();
  // Takes in components that were there before the world. Placement waits for the first Sync, so
  // the order of these three loops does not decide which body a collider joins.
  for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) Add(*body);
  for (Collider* collider : engine.FindObjectsOfType<Collider>()) Add(*collider);
  for (WheelCollider* wheel : engine.FindObjectsOfType<WheelCollider>()) Add(*wheel);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects leave the Bullet world before their records free them. Clearing record_ makes a later
  // Remove for the same component return at once.
  for (auto& body : bodies_) {
    world_->removeRigidBody(body->body.get());
    body->rigidbody->record_ = nullptr;
  }
  for (auto& record : colliders_) {
    // A collider that is part of a body has no object of its own.
    if (record->object) world_->removeCollisionObject(record->object.get());
    record->collider->record_ = nullptr;
  }
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

// Finds the collider behind a Bullet hit. For a body, `child` is the compound's child index, which
// equals the index in members because Rebuild adds the children in that order. For a static object
// it is ignored; on a mesh it would be a triangle.
Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == kStaticObject) return StaticCollider(object);
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
  if (body->members.size() == 1) return body->members[0]->collider;  // its shape may be the collider's own
  return child >= 0 && child < static_cast<int>(body->members.size()) ? body->members[child]->collider : nullptr;
}

// Makes the record alone; the Bullet object or body membership comes with the next Sync. Adding
// twice is harmless.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->index = colliders_.size();
  collider.record_ = record.get();
  // Moving the unique_ptr leaves the record at its address, so the pointers to it stay valid as
  // the vector grows.
  colliders_.push_back(std::move(record));
  dirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  Unplace(*record);
  collider.record_ = nullptr;
  const size_t index = record->index;
  // Swapping with the last entry avoids shifting the rest. The entry that moved must learn its new
  // index, or its own removal would take out the wrong record.
  std::swap(colliders_[index], colliders_.back());
  colliders_[index]->index = index;
  colliders_.pop_back();
  // Comes last because it calls component hooks, which may add or remove colliders and need the
  // lists consistent.
  Exit(collider);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.record_) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->index = bodies_.size();
  // The body starts with an empty compound; its colliders are put in by Rebuild.
  record->compound = std::make_unique<btCompoundShape>();
  record->position = rigidbody.transform().Position();
  record->rotation = glm::normalize(rigidbody.transform().Rotation());
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, record->compound.get());
  info.m_startWorldTransform = ToBullet(record->position, record->rotation);
  record->body = std::make_unique<btRigidBody>(info);
  record->body->setUserIndex(kBodyObject);
  record->body->setUserPointer(record.get());
  // Otherwise Bullet would set the world's gravity on the body whenever it is added, and Rebuild
  // adds it again. Step sets gravity for each body by its useGravity.
  record->body->setFlags(record->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Restores the velocities that Remove saved, so a body disabled and enabled again goes on
  // moving. The component holds angular velocity in degrees, Bullet in radians.
  record->body->setLinearVelocity(ToBullet(rigidbody.velocity_));
  record->body->setAngularVelocity(ToBullet(glm::radians(rigidbody.angularVelocity_)));
  rigidbody.record_ = record.get();
  world_->addRigidBody(record->body.get());
  bodies_.push_back(std::move(record));
  // Colliders below it join it at the next sync.
  for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>())
    if (collider->record_) Unplace(*collider->record_);
  wheelsChanged_ = dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (!record) return;
  rigidbody.velocity_ = ToGlm(record->body->getLinearVelocity());
  rigidbody.angularVelocity_ = glm::degrees(ToGlm(record->body->getAngularVelocity()));
  world_->removeRigidBody(record->body.get());
  // The members stay registered but lose their place. The next Sync makes them static or joins
  // them to another live body higher up.
  for (ColliderRecord* member : std::vector<ColliderRecord*>(record->members)) {
    member->body = nullptr;
    member->placed = false;
    member->btShape.reset();
  }
  rigidbody.record_ = nullptr;
  const size_t index = record->index;
  std::swap(bodies_[index], bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
  // Wheels on this body need a new one, so the vehicles are rebuilt too.
  wheelsChanged_ = dirty_ = true;
}

void PhysicsWorld::Add(WheelCollider& wheel) {
  wheels_.push_back(&wheel);
  wheelsChanged_ = dirty_ = true;
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
  std::erase(wheels_, &wheel);
  for (auto& body : bodies_)
    if (std::erase(body->wheels, &wheel)) {
      // The vehicle's wheels and body->wheels share their indices, so taking one out would shift
      // the rest. Both lists are dropped and the next Sync builds them again.
      body->vehicle.reset();
      body->wheels.clear();
    }
  wheelsChanged_ = dirty_ = true;
}

// Gives an unplaced collider its place: as a member of the live body above it, or as a static
// object of its own.
void PhysicsWorld::Place(ColliderRecord& r) {
  r.shape = Resolve(*r.collider);
  r.placed = true;
  Rigidbody* above =
      r.shape.trigger || r.shape.kind == ColliderShape::Kind::Mesh ? nullptr : LiveBodyAbove(*r.collider);
  // A live body that is not registered yet has no record. The collider stands as static until Add
  // for that body unplaces it.
  if (above && above->record_) {
    r.body = above->record_;
    r.body->members.push_back(&r);
    // No shape is built here; SyncBody does it later in the same Sync.
    r.body->rebuild = true;
    return;
  }
  BuildShape(r);
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.btShape.get());
  r.object->setWorldTransform(Pose(r.shape));
  r.object->setUserIndex(kStaticObject);
  r.object->setUserPointer(&r);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found, which the trigger hooks need, but the solver does not push anything
  // apart.
  if (r.shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  // Triggers stay awake so that they meet static colliders too.
  r.object->forceActivationState(r.shape.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(r.object.get());
}

void PhysicsWorld::Unplace(ColliderRecord& r) {
  if (r.body) {
    BodyRecord& body = *r.body;
    std::erase(body.members, &r);
    r.body = nullptr;
    Rebuild(body);  // before the shape the compound refers to goes
  } else if (r.object) {
    // The object must be out of the world before it and its shape are freed.
    world_->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  r.btShape.reset();
  r.triangles.reset();
  r.placed = false;
  dirty_ = true;
}

// Brings the Bullet world up to date with the components. Colliders go first, since placing one
// may change a body's members, then the bodies, then the vehicles, which read the bodies' poses.
void PhysicsWorld::Sync() {
  // Repeated queries with nothing moved or registered in between cost just this test. A changed
  // field alone does not get past it; Step sets dirty_ for that.
  if (!dirty_ && Transform::Changes() == seenChanges_) return;
  dirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& r = *colliders_[i];
    if (!r.placed)
      Place(r);
    else if (!r.body)
      SyncStatic(r);
  }
  for (auto& body : bodies_) SyncBody(*body);
  if (wheelsChanged_) BuildVehicles();
  seenChanges_ = Transform::Changes();
}

// A new form means a new Bullet object, while a new pose just moves the one there is.
void PhysicsWorld::SyncStatic(ColliderRecord& r) {
  const WorldShape shape = Resolve(*r.collider);
  if (!shape.SameForm(r.shape)) {
    Unplace(r);
    Place(r);
    return;
  }
  if (shape.position == r.shape.position && shape.rotation == r.shape.rotation) return;
  r.shape = shape;
  r.object->setWorldTransform(Pose(shape));
  // Queries before the next step look objects up by their bounds, so these must follow the move
  // now.
  world_->updateSingleAabb(r.object.get());
}

void PhysicsWorld::SyncBody(BodyRecord& b) {
  Rigidbody& rigidbody = *b.rigidbody;
  const Transform& t = rigidbody.transform();
  const glm::vec3 position = t.Position();
  const glm::quat rotation = glm::normalize(t.Rotation());
  // Compared with the pose of the last sync or write-back, so the simulation's own result does not
  // count as a move from outside.
  const bool moved = position != b.position || rotation != b.rotation;
  b.position = position;
  b.rotation = rotation;
  const glm::quat inverse = glm::conjugate(rotation);
  // Loops over a copy because Unplace erases from b.members.
  for (ColliderRecord* member : std::vector<ColliderRecord*>(b.members)) {
    const WorldShape shape = Resolve(*member->collider);
    if (shape.trigger) {  // a trigger stands on its own
      Unplace(*member);
      Place(*member);
      continue;
    }
    // The pose relative to the body. When the body carries its children along, this stays the same
    // and the compound can be kept.
    const btTransform local = ToBullet(inverse * (shape.position - position), inverse * shape.rotation);
    if (!shape.SameForm(member->shape) || !Near(local, member->local)) b.rebuild = true;
    // Ray tests use this world-space shape directly, so it is refreshed even when nothing is
    // rebuilt.
    member->shape = shape;
  }
  if (b.rebuild || b.builtMass != rigidbody.mass || b.builtKinematic != rigidbody.isKinematic) Rebuild(b);
  if (!moved) return;
  b.body->setWorldTransform(ToBullet(position, rotation));
  // Bullet works out a kinematic body's velocity from the gap between its interpolation pose and
  // its new pose, so that gap is left in place: 0.1 moved in a 0.02 step is a speed of 5. A
  // dynamic body has been teleported, and the gap is closed.
  if (!rigidbody.isKinematic) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  // A sleeping body would otherwise stay where it was put, even in mid-air.
  b.body->activate(true);
  world_->updateSingleAabb(b.body.get());
}

// Builds the body's shape, mass and flags anew from its members. b.position, b.rotation and the
// members' shapes must come from the same sync, as the local poses are the difference between
// them.
void PhysicsWorld::Rebuild(BodyRecord& b) {
  Rigidbody& rigidbody = *b.rigidbody;
  const glm::quat inverse = glm::conjugate(b.rotation);
  auto compound = std::make_unique<btCompoundShape>();
  for (ColliderRecord* member : b.members) {
    member->local = ToBullet(inverse * (member->shape.position - b.position), inverse * member->shape.rotation);
    BuildShape(*member);
    compound->addChildShape(member->local, member->btShape.get());
  }
  // Out of the world and back, so that no pair keeps algorithms for the old shape.
  world_->removeRigidBody(b.body.get());
  b.compound = std::move(compound);
  // A lone collider at the body's origin is the body's shape itself, which collides faster.
  const bool alone = b.members.size() == 1 && Near(b.members[0]->local, btTransform::getIdentity());
  b.body->setCollisionShape(alone ? b.members[0]->btShape.get() : b.compound.get());
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rigidbody.isKinematic) {
    // Zero mass means infinite mass to Bullet: contacts do not move the body, and its transform
    // alone drives it.
    b.body->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // With no colliders there is no volume to take inertia from. It stays zero, which Bullet
    // treats as a body that torque cannot turn.
    if (!b.members.empty()) b.body->getCollisionShape()->calculateLocalInertia(rigidbody.mass, inertia);
    b.body->setMassProps(rigidbody.mass, inertia);
    b.body->forceActivationState(ACTIVE_TAG);
  }
  b.body->setCollisionFlags(flags);
  b.body->updateInertiaTensor();
  world_->addRigidBody(b.body.get());
  // What the body was built with; SyncBody compares these to see when the fields have changed.
  b.builtMass = rigidbody.mass;
  b.builtKinematic = rigidbody.isKinematic;
  b.rebuild = false;
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& rigidbody) const {
  return rigidbody.record_ ? rigidbody.record_->body.get() : nullptr;
}

// For callers about to use the Bullet body: the result matches the component's current fields, or
// is null when the body is not registered.
btRigidBody* PhysicsWorld::Ready(Rigidbody& rigidbody) {
  if (!rigidbody.record_) return nullptr;
  Sync();
  // Sync returns early when no transform moved, so the body is synced again by itself to pick up a
  // changed mass or isKinematic.
  SyncBody(*rigidbody.record_);
  return rigidbody.record_->body.get();
}

void PhysicsWorld::Step(float seconds) {
  for (auto& b : bodies_) {
    Rigidbody& rigidbody = *b->rigidbody;
    // The requested move goes through the transform before Sync, which then treats it like any
    // other move. The exchange empties the request, so it applies once.
    if (rigidbody.moveTo_) rigidbody.transform().SetPosition(*std::exchange(rigidbody.moveTo_, std::nullopt));
    // Drag 1 at a step of 0.02 gives damping 1 - 1.02^-50, about 0.63; over that step Bullet then
    // keeps 0.37^0.02, which is 1 / 1.02 of the velocity.
    b->body->setDamping(Damping(rigidbody.drag, seconds), Damping(rigidbody.angularDrag, seconds));
    b->body->setGravity(rigidbody.useGravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
  }
  dirty_ = true;  // fields may have changed without any transform moving
  Sync();
  ApplyWheels(seconds);
  // The solver changes velocities on impact, so the hooks get these instead: a body that lands at
  // speed 5 would otherwise report about 0.
  for (auto& b : bodies_) {
    b->linearBefore = b->body->getLinearVelocity();
    b->angularBefore = b->body->getAngularVelocity();
  }
  // Zero substeps makes Bullet take one step of exactly `seconds` and not collect time for fixed
  // steps of its own.
  world_->stepSimulation(seconds, 0);
  WriteBack();
  // After WriteBack, so that the hooks see transforms where the step left them.
  ReportContacts();
}

void PhysicsWorld::WriteBack() {
  for (auto& b : bodies_) {
    // A kinematic body follows its transform and not the reverse, and a sleeping one has not
    // moved.
    if (b->rigidbody->isKinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->rigidbody->transform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(glm::normalize(ToGlm(pose.getRotation())));
    // Read back from the transform, since a trip through parent transforms can round the value.
    // SyncBody would take the difference for a move.
    b->position = t.Position();
    b->rotation = glm::normalize(t.Rotation());
  }
  // Placing a wheel forgets whether it touched the ground; the step's answer is kept.
  for (auto& b : bodies_)
    for (int i = 0; b->vehicle && i < b->vehicle->getNumWheels(); ++i) {
      btWheelInfo& wheel = b->vehicle->getWheelInfo(i);
      const bool grounded = wheel.m_raycastInfo.m_isInContact;
      b->vehicle->updateWheelTransform(i, false);
      wheel.m_raycastInfo.m_isInContact = grounded;
    }
}

// Throws away every vehicle and builds them all again from wheels_. Spin and suspension state
// start afresh; torque, brake and steering are set again by ApplyWheels.
void PhysicsWorld::BuildVehicles() {
  wheelsChanged_ = false;
  for (auto& b : bodies_) {
    b->vehicle.reset();
    b->wheels.clear();
  }
  for (WheelCollider* wheel : wheels_) {
    Rigidbody* above = nullptr;
    // Starts at the parent, so a body on the wheel's own object is not considered.
    for (const Transform* t = wheel->transform().Parent(); t && !above; t = t->Parent())
      for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
        if (body->record_) above = body;
    if (!above) {
      Log::Warning(Cat("WheelCollider on ", wheel->gameObject().Name(), " has no Rigidbody above it"));
      continue;
    }
    above->record_->wheels.push_back(wheel);
  }
  for (auto& b : bodies_) {
    if (b->wheels.empty()) continue;
    btRaycastVehicle::btVehicleTuning tuning;
    // The vehicle keeps a raw pointer to the raycaster, so the old vehicle was dropped above
    // before this replaces it.
    b->raycaster = std::make_unique<WheelRaycaster>(*this, *b);
    b->vehicle = std::make_unique<btRaycastVehicle>(tuning, b->body.get(), b->raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    b->vehicle->setCoordinateSystem(0, 1, 2);
    // Keeps the divisions below finite for a body with no mass.
    const float mass = std::max(b->rigidbody->mass, 1e-3f);
    const glm::quat inverse = glm::conjugate(b->rotation);
    for (WheelCollider* wheel : b->wheels) {
      const glm::vec3 at = inverse * (wheel->transform().Position() - b->position);
      // The axle points left so that the wheel's frame is the body's and positive force drives forward.
      btWheelInfo& info = b->vehicle->addWheel(ToBullet(at), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               wheel->suspensionDistance, wheel->radius, tuning, at.z > 0);
      // Bullet multiplies suspension force by the chassis mass, so dividing by it here makes the
      // spring's force independent of mass: 30000 on a body of 1500 becomes 20. The damper is
      // treated alike.
      info.m_suspensionStiffness = wheel->spring / mass;
      info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = wheel->damper / mass;
      // Bullet takes this one in centimetres: 0.3 becomes 30.
      info.m_maxSuspensionTravelCm = wheel->suspensionDistance * 100;
      info.m_maxSuspensionForce = 1e9f;
      info.m_frictionSlip = kTyreFriction;
    }
    b->body->forceActivationState(DISABLE_DEACTIVATION);
  }
}

// Feeds the wheels' current torque, brake and steering to the vehicles. Index i means the same
// wheel in b->wheels and in the vehicle because BuildVehicles adds them in that order.
void PhysicsWorld::ApplyWheels(float seconds) {
  for (auto& b : bodies_) {
    if (!b->vehicle) continue;
    for (int i = 0; i < static_cast<int>(b->wheels.size()); ++i) {
      const WheelCollider& wheel = *b->wheels[i];
      const float radius = std::max(wheel.radius, 1e-3f);
      // Torque over radius is the force at the ground: 200 on a wheel of 0.4 pushes with 500.
      b->vehicle->applyEngineForce(wheel.motorTorque / radius, i);
      // Bullet's brake is the largest impulse for one step and not a force, hence the time factor:
      // 400 / 0.4 × 0.02 = 20.
      b->vehicle->setBrake(std::max(wheel.brakeTorque, 0.0f) / radius * seconds, i);
      b->vehicle->setSteeringValue(glm::radians(wheel.steerAngle), i);
    }
    // Casts the suspension rays and applies the wheels' impulses to the body, which the simulation
    // step after it turns into motion.
    b->vehicle->updateVehicle(seconds);
  }
}

// Null while the wheel has no vehicle. The pointer goes stale when vehicles are rebuilt, so do not
// keep it.
const btWheelInfo* PhysicsWorld::WheelOf(const WheelCollider& wheel) const {
  for (const auto& b : bodies_)
    for (size_t i = 0; i < b->wheels.size(); ++i)
      if (b->wheels[i] == &wheel && b->vehicle) return &b->vehicle->getWheelInfo(static_cast<int>(i));
  return nullptr;
}

// Cuts a cast to the bounds of everything in the broadphase, grown by `margin`, and returns the
// distance at which it leaves them, or -1 if it misses. This gives an infinite cast a finite end:
// from x = 0 along +x with bounds up to 10 and margin 1 the result is 11.
float PhysicsWorld::WithinWorld(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float margin) const {
  btVector3 low, high;
  broadphase_->getBroadphaseAabb(low, high);
  // Starting at 0 makes bounds that lie wholly behind the origin a miss.
  float near = 0, far = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float lo = low[i] - margin, hi = high[i] + margin;
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < lo || origin[i] > hi) return -1;
      continue;
    }
    float t0 = (lo - origin[i]) / dir[i], t1 = (hi - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
  }
  return near <= far ? far : -1;
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              const Filter& filter, bool all) {
  Sync();
  return CastRay(origin, direction, maxDistance, filter, all);
}

// Does not sync, so callers must have done so. The broadphase proposes objects by their bounds and
// Test decides for each collider with an exact test. `dir` must be unit length, as distances are
// measured along it.
std::vector<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                              const Filter& filter, bool all) {
  struct Callback : btBroadphaseRayCallback {
    glm::vec3 origin, dir;
    float reach;
    const Filter* filter;
    bool all;
    std::vector<RaycastHit> hits;

    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (object->getUserIndex() == kStaticObject) {
        Test(*static_cast<const ColliderRecord*>(object->getUserPointer()), *object);
      } else if (object->getUserIndex() == kBodyObject && object->getUserPointer() != filter->ignoreBody) {
        // A body's colliders are tested one by one, as they differ in shape and may differ in
        // layer.
        for (const ColliderRecord* member : static_cast<const BodyRecord*>(object->getUserPointer())->members)
          Test(*member, *object);
      }
      return true;
    }
    void Test(const ColliderRecord& r, const btCollisionObject& object) {
      if (!filter->Accepts(*r.collider)) return;
      std::optional<Entry> entry;
      switch (r.shape.kind) {
        case ColliderShape::Kind::Box:
          entry = RayBox(origin, dir, r.shape);
          break;
        case ColliderShape::Kind::Sphere:
          entry = RaySphere(origin, dir, r.shape.position, r.shape.radius);
          break;
        case ColliderShape::Kind::Capsule:
          entry = RayCapsule(origin, dir, r.shape);
          break;
        case ColliderShape::Kind::Mesh:
          entry = RayMesh(object);
          break;
      }
      if (!entry || entry->distance > reach) return;
      // For the nearest hit alone, `reach` shrinks to it and anything farther fails the test
      // above. When all are wanted, `reach` stays and hits gather in broadphase order.
      if (!all) {
        reach = entry->distance;
        hits.clear();
      }
      hits.push_back({origin + dir * entry->distance, entry->normal, entry->distance, r.collider});
    }
    std::optional<Entry> RayMesh(const btCollisionObject& object) const {
      const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
      // The ray ends at the current reach, so Bullet's hit fraction is a share of that and is
      // multiplied by it again below.
      const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * reach));
      btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
      result.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
      btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                      object.getWorldTransform(), result);
      if (!result.hasHit()) return std::nullopt;
      return Entry{result.m_closestHitFraction * reach, glm::normalize(ToGlm(result.m_hitNormalWorld))};
    }
  } callback;
  const float reach = WithinWorld(origin, dir, maxDistance, 1.0f);
  if (!(reach > 0)) return {};
  callback.origin = origin;
  callback.dir = dir;
  callback.reach = reach;
  callback.filter = &filter;
  callback.all = all;
  for (int i = 0; i < 3; ++i) {
    // The broadphase reads these precomputed values in its bounds test, and the caller has to fill
    // them in. A zero component gets a huge number in place of a division by zero.
    callback.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0;
  }
  callback.m_lambda_max = reach;
  broadphase_->rayTest(ToBullet(origin), ToBullet(origin + dir * reach), callback);
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // The list is a member of the callback, so without the move it would be copied.
  return std::move(callback.hits);
}

// Tests a temporary object, which is not added to the world, against everything near it and keeps
// the deepest contact for each collider.
std::vector<Penetration> PhysicsWorld::Penetrations(const btConvexShape& shape, const glm::vec3& origin,
                                                    const glm::quat& rotation, const Filter& filter) {
  Sync();
  struct Callback : btCollisionWorld::ContactResultCallback {
    const Filter* filter;
    const btCollisionObject* probe;
    std::vector<Penetration> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(*filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const bool probeFirst = w0->getCollisionObject() == probe;
      Collider* collider = ColliderAt((probeFirst ? w1 : w0)->getCollisionObject(), probeFirst ? index1 : index0);
      // Bullet's distance is negative for an overlap. Shapes that just touch stay within the
      // tolerance and are not reported.
      const float depth = -point.getDistance();
      if (!collider || depth <= Physics::kTouchTolerance || !filter->Accepts(*collider)) return 0;
      // Bullet's normal points from its second object to its first. It is turned when the probe is
      // second, so that it shows the way the probe must move.
      const glm::vec3 away = ToGlm(point.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
      auto it = std::find_if(found.begin(), found.end(), [&](const Penetration& p) { return p.collider == collider; });
      if (it == found.end())
        found.push_back({collider, away, depth});
      else if (depth > it->distance)
        *it = {collider, away, depth};
      return 0;
    }
  } callback;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(ToBullet(origin, rotation));
  callback.filter = &filter;
  callback.probe = &probe;
  world_->contactTest(&probe, callback);
  return std::move(callback.found);
}

// Finds the first collider the shape meets on its way, and returns a list of one or none.
std::vector<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& shape, const glm::vec3& origin,
                                            const glm::quat& rotation, const glm::vec3& dir, float maxDistance,
                                            const Filter& filter) {
  // Colliders overlapped at the start are collected so that the sweep can pass through them. This
  // call also syncs, so it must come before WithinWorld reads the broadphase's bounds.
  const std::vector<Penetration> inside = Penetrations(shape, origin, rotation, filter);
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  // The margin is the diagonal of the shape's bounds, so that a shape whose centre is outside the
  // world's bounds but whose side reaches in is still swept.
  const float reach = WithinWorld(origin, dir, maxDistance, (high - low).length());
  if (!(reach > 0)) return {};
  struct Callback : btCollisionWorld::ConvexResultCallback {
    const Filter* filter;
    const std::vector<Penetration>* inside;
    float reach;
    std::optional<RaycastHit> hit;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(*filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* collider = ColliderAt(r.m_hitCollisionObject, child);
      // Returning the closest fraction unchanged passes over this hit, and the sweep goes on to
      // what lies behind.
      if (!collider || !filter->Accepts(*collider) ||
          std::any_of(inside->begin(), inside->end(), [&](const Penetration& p) { return p.collider == collider; }))
        return m_closestHitFraction;
      btVector3 normal = r.m_hitNormalLocal;
      if (!normalInWorldSpace) normal = r.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
      // Narrows the search to closer hits, so the last one stored is the nearest.
      m_closestHitFraction = r.m_hitFraction;
      // Despite its name, m_hitPointLocal is in world space. The fraction is of the clipped reach
      // and not of maxDistance.
      hit = RaycastHit{ToGlm(r.m_hitPointLocal), glm::normalize(ToGlm(normal)), r.m_hitFraction * reach, collider};
      return r.m_hitFraction;
    }
  } callback;
  callback.filter = &filter;
  callback.inside = &inside;
  callback.reach = reach;
  const btTransform from = ToBullet(origin, rotation), to = ToBullet(origin + dir * reach, rotation);
  world_->convexSweepTest(&shape, from, to, callback);
  if (!callback.hit) return {};
  return {*callback.hit};
}

// Collects the pairs touching after this step and compares them with those of the step before to
// find which began and which ended.
void PhysicsWorld::ReportContacts() {
  std::vector<Contact> now;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Bullet keeps contact points for shapes that are merely close, so a gap above the offset
      // does not count as touching.
      if (p.getDistance() > kContactOffset) continue;
      Collider* a = ColliderAt(m->getBody0(), p.m_index0);
      Collider* b = ColliderAt(m->getBody1(), p.m_index1);
      if (!a || !b || a == b) continue;
      Contact c{a, b, ToGlm(p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f, ToGlm(p.m_normalWorldOnB)};
      // Puts each pair in one fixed order, so that A with B and B with A are the same contact on
      // the next step. The normal points out of b toward a and must turn with the swap.
      if (Key(b) < Key(a)) c = {b, a, c.point, -c.normal};
      now.push_back(c);
    }
  }
  auto order = [](const Contact& x, const Contact& y) {
    return std::pair(Key(x.a), Key(x.b)) < std::pair(Key(y.a), Key(y.b));
  };
  auto same = [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; };
  // Leaves one contact per pair, the first one found. The sorted order is also what set_difference
  // needs.
  std::stable_sort(now.begin(), now.end(), order);
  now.erase(std::unique(now.begin(), now.end(), same), now.end());
  std::vector<Contact> ended, began;
  // With AB and AC before and AC and BC now, AB has ended and BC has begun.
  std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(ended), order);
  std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(), std::back_inserter(began), order);
  // Stored before any hook runs, because a hook may remove a collider and Exit then edits
  // contacts_.
  contacts_ = std::move(now);
  Notify(ended, false);
  Notify(began, true);
}

// Ends the contacts of a collider that leaves the world. They are taken out of contacts_ before
// the hooks run, so the next step does not report them as ended again.
void PhysicsWorld::Exit(const Collider& collider) {
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.a != &collider && c.b != &collider) return false;
    ended.push_back(c);
    return true;
  });
  Notify(ended, false);
}

namespace {
// Calls `hook` on the live components of the collider's object and of its body's object.
template <class Hook>
void CallOn(const Collider& self, Hook hook) {
  // The body's object is added only when it is a different one, or its components would be called
  // twice.
  std::vector<GameObject*> objects{&self.gameObject()};
  if (const Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != objects[0])
    objects.push_back(&body->gameObject());
  // References to all targets are taken before the first call, since a hook may destroy components
  // or change the list being walked. Those gone or disabled by then are skipped.
  std::vector<Ref<Component>> targets;
  for (GameObject* object : objects)
    for (const auto& component : object->Components()) targets.emplace_back(component.get());
  for (Ref<Component>& target : targets)
    if (target && target->IsActiveAndEnabled()) hook(*target);
}
}  // namespace

// Velocity of a point on the collider's body before the step: linear plus angular × arm. Turning
// at 2 rad/s about y, a point 1 along x moves at (0, 0, -2). Without a registered body it is zero.
glm::vec3 PhysicsWorld::PointVelocity(const Collider& collider, const glm::vec3& point) {
  const Rigidbody* rigidbody = collider.attachedRigidbody();
  const BodyRecord* record = rigidbody ? rigidbody->record_ : nullptr;
  if (!record) return glm::vec3(0.0f);
  const btVector3 arm = ToBullet(point) - record->body->getCenterOfMassPosition();
  return ToGlm(record->linearBefore + record->angularBefore.cross(arm));
}

// Tells both sides of each contact, each time with the other as the one touched. References for
// all pairs are made first, so a collider destroyed by an earlier hook is noticed and not used.
void PhysicsWorld::Notify(const std::vector<Contact>& contacts, bool enter) {
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
  for (const Contact& c : contacts) pairs.emplace_back(c.a, c.b);
  for (size_t i = 0; i < contacts.size(); ++i) {
    const Contact& c = contacts[i];
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? pairs[i].first : pairs[i].second).Get();
      Collider* other = (side == 0 ? pairs[i].second : pairs[i].first).Get();
      // Checked again for each side, as the first side's hooks may change things. A collider that
      // has left the world gets no enter, but exits still go out: Exit runs when its record is
      // already gone.
      if (!self || !other || (enter && (!self->record_ || !other->record_))) continue;
      // One trigger is enough to make it a trigger contact for both sides.
      if (self->isTrigger || other->isTrigger) {
        CallOn(*self, [&](Component& target) { enter ? target.OnTriggerEnter(*other) : target.OnTriggerExit(*other); });
        continue;
      }
      Collision collision{other, c.point, side == 0 ? c.normal : -c.normal, glm::vec3(0.0f)};
      // On exit the relative velocity stays zero.
      if (enter) collision.relativeVelocity = PointVelocity(*self, c.point) - PointVelocity(*other, c.point);
      CallOn(*self, [&](Component& target) {
        enter ? target.OnCollisionEnter(collision) : target.OnCollisionExit(collision);
      });
    }
  }
}

}  // namespace engine
