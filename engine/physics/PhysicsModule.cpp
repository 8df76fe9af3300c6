/*
 * Owns the physics world for the module's lifetime and advances it by the fixed delta on each
 * physics step.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsModule::PhysicsModule() : world_(std::make_unique<PhysicsWorld>()) {}
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::PhysicsStep() { world_->Step(Time::FixedDelta()); }

}  // namespace engine
