/*
 * Connects animation clips and the Animation component to the engine's loader and type tables,
 * before scenes that use them load.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimComponents() {
  Assets::SetLoader<AnimationClip>(&AnimationClip::LoadFile);
  ComponentTypes::Register<Animation>("Animation");
}

}  // namespace engine
