#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class Mesh;
class Rigidbody;
struct ColliderRecord;

// A collider's shape in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, from end to end
  int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
  const Mesh* mesh = nullptr;
};

// Base of the shapes the physics module knows. A live collider is in the physics world: scaled by
// its object's world scale and placed where its transform is whenever anything queries or steps
// the world. A collider below a live Rigidbody (and not a trigger or a mesh) is part of that body;
// any other is static and follows its transform. A trigger takes part in no collision response and
// reports overlaps (Component::OnTriggerEnter/Exit) with any other collider. Changed fields take
// effect at the next physics step, or at the next query after any transform has changed.
class Collider : public Component {
 public:
  bool isTrigger = false;

  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
  ~Collider() override;

  virtual ColliderShape Shape() const = 0;
  // The nearest live Rigidbody on this object or its parents, or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  static FieldTable BaseFields();

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;
};

}  // namespace engine
