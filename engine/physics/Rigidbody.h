#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

struct BodyRecord;

enum class ForceMode {
  Force,          // newtons, over the next physics step
  Impulse,        // newton-seconds, now
  VelocityChange  // metres per second, now, whatever the mass
};

// Moves its object by simulation. A dynamic body writes its pose to the transform after each physics
// step (a pose a script sets meanwhile moves the body there); a kinematic one follows its transform
// and pushes dynamic bodies it meets. Its colliders are the live ones on its object and on the
// children not below another Rigidbody. The centre of mass is the object's origin.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  static FieldTable Fields();

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // degrees per second about each world axis
  void SetAngularVelocity(const glm::vec3& degreesPerSecond);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode = ForceMode::Force);
  // Moves the body to `position` in the next physics step (kinematic bodies push what is in the way).
  void MovePosition(const glm::vec3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;
  std::optional<glm::vec3> moveTo_;
  // Set while the body is not in a world, applied when it enters one.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
