#pragma once

namespace engine {

// Lets Assets load sound clips ("sounds/x.wav"). Repeated calls do nothing.
void RegisterAudioAssetLoaders();
// Registers AudioSource for scene files and copies, and the asset loader.
void RegisterAudioComponents();

}  // namespace engine
