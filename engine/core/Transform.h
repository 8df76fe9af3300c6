#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent; y up, z forward.
// It lives and dies with its object, so a Ref<Transform> empties when the object is destroyed.
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p, ++changes_; }
  void SetLocalRotation(const glm::quat& r) { localRotation_ = r, ++changes_; }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s, ++changes_; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  // Turns by `degrees` about `axis`, given in world space or in this transform's own space.
  void Rotate(const glm::vec3& axis, float degrees, bool worldSpace = false);

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  Transform* Parent() const { return parent_; }
  // Reparents; with worldStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldStays = true);
  const std::vector<Transform*>& Children() const { return children_; }
  // The direct child of that name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& Root();

  // Counts changes to any transform's pose or parent, so a reader of world poses can tell that
  // none can have moved since it last looked.
  static unsigned long long Changes() { return changes_; }

 private:
  friend class Engine;
  void Detach();  // leaves the parent without any lifecycle call (the object is going away)

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  static inline unsigned long long changes_ = 0;
};

}  // namespace engine
