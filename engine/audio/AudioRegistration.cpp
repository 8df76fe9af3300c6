/*
 * Connects the audio types to the asset loaders and the component registry.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioAssetLoaders() {
  // A local static runs its initializer once, so later calls leave the installed loader alone.
  static const bool registered = [] {
    Assets::SetLoader<AudioClip>(&AudioClip::LoadFile);
    return true;
  }();
  (void)registered;
}

void RegisterAudioComponents() {
  RegisterAudioAssetLoaders();
  ComponentTypes::Register<AudioSource>("AudioSource");
}

}  // namespace engine
