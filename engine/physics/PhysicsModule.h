#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class PhysicsWorld;

// The physics world of the engine. Each physics step (after the components' FixedUpdate) it takes the
// colliders and bodies where their transforms and fields say, steps the simulation by the fixed
// step, writes dynamic bodies' poses to their transforms and calls the trigger and collision hooks.
// One instance at a time.
class PhysicsModule : public EngineModule {
 public:
  PhysicsModule();
  ~PhysicsModule() override;
  PhysicsModule(const PhysicsModule&) = delete;
  PhysicsModule& operator=(const PhysicsModule&) = delete;

  void PhysicsStep() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
