/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * parent chain, with no cached matrices. World setters convert their argument into the parent's
 * space and end in the local setters, which count the change. The parent pointer and the parent's
 * child list mirror each other, so SetParent and Detach update both.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"

namespace engine {
namespace {
// How much a parent's world matrix lengthens each axis of a child turned by `localRotation`.
glm::vec3 Stretch(const Transform* parent, const glm::quat& localRotation) {
  // The axes are turned first, then measured. Under a parent scaled (2, 1, 1), a child turned 90
  // degrees about y has its forward axis along the parent's x, which gives (1, 1, 2).
  if (!parent) return glm::vec3(1.0f);
  const glm::mat3 linear(parent->LocalToWorld());
  return {glm::length(linear * (localRotation * kRight)), glm::length(linear * (localRotation * kUp)),
          glm::length(linear * (localRotation * kForward))};
}
}  // namespace

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

glm::vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

glm::quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

// Multiplies axis by axis and ignores rotation, unlike Stretch.
glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& r) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::Forward() const { return Rotation() * kForward; }
glm::vec3 Transform::Right() const { return Rotation() * kRight; }
glm::vec3 Transform::Up() const { return Rotation() * kUp; }

void Transform::Rotate(const glm::vec3& axis, float degrees, bool worldSpace) {
  const glm::quat turn = AngleAxis(degrees, axis);
  // A turn multiplied on the left acts about world axes, one on the right about the transform's
  // own.
  if (worldSpace)
    SetRotation(turn * Rotation());
  else
    SetLocalRotation(localRotation_ * turn);
}

glm::mat4 Transform::LocalToWorld() const {
  // Read from right to left: a point is scaled, then rotated, then moved.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::SetParent(Transform* parent, bool worldStays) {
  // IsChildOf is true for the transform itself too, so this refuses self-parenting as well as
  // loops, which would make the walks up the chain endless.
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // The world pose has to be read while the old parent is still linked.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  // The world length of each own axis, kept also when the new parent is stretched along other axes.
  const glm::vec3 size = localScale_ * Stretch(parent_, localRotation_);
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++changes_;
  if (parent_) parent_->children_.push_back(this);
  if (worldStays) {
    SetPosition(position);
    SetRotation(rotation);
    // Comes after SetRotation because Stretch uses the new local rotation. A world size of 2 under
    // a parent that doubles lengths becomes a local scale of 1.
    SetLocalScale(size / Stretch(parent_, localRotation_));
  }
  owner_.OnParentChanged();
}

void Transform::Detach() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  ++changes_;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A dead end doesn't stop the search: with two children named "Arm", "Arm/Hand" is found even
    // if only the second has a "Hand".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
