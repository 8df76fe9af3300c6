#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

namespace physics_test {

// An engine with physics (the shared fixture adds it), and quick ways to build colliders.
class PhysicsFixture : public testing_support::EngineFixture {
 protected:
  engine::GameObject& Object(const std::string& name, const glm::vec3& position, engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine::GameObject::Create(name);
    if (parent) object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(position);
    return object;
  }
  engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1)) {
    auto& box = Object(name, position).AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
  }
  // The name of the object the ray meets first, or "" for none.
  static std::string FirstHit(const glm::vec3& origin, const glm::vec3& direction,
                              uint32_t mask = engine::kDefaultRaycastLayers, bool triggers = false) {
    const auto hit = engine::Physics::Raycast(origin, direction, engine::kInfinity, mask, triggers);
    return hit ? hit->gameObject().Name() : "";
  }
};

}  // namespace physics_test
