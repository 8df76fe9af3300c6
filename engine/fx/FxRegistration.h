#pragma once

namespace engine {

// Registers ParticleSystem and TextMesh for scene files and copies, with the asset loaders their fields use.
void RegisterFxComponents();

}  // namespace engine
