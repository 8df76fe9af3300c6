/*
 * Turns the contact hooks called on its object into a list of short strings in call order, so a
 * test can check with one comparison both which calls came and that none was repeated. A collision
 * enter also stores the collision itself, for reading after the callback has returned.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Records the contact hooks its object receives, as "enter Other" / "exit Other" and so on.
class ContactProbe : public engine::Component {
 public:
  std::vector<std::string> calls;
  // Overwritten by each collision enter and left as it was by an exit.
  engine::Collision lastCollision;

  void OnTriggerEnter(engine::Collider& other) override { calls.push_back("enter " + other.gameObject().Name()); }
  void OnTriggerExit(engine::Collider& other) override { calls.push_back("exit " + other.gameObject().Name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    calls.push_back("collide " + c.gameObject().Name());
    lastCollision = c;
  }
  void OnCollisionExit(const engine::Collision& c) override { calls.push_back("part " + c.gameObject().Name()); }
};

using Calls = std::vector<std::string>;

}  // namespace physics_test
