#pragma once

namespace engine {

// Lets Assets load textures ("textures/x.png"), shaders ("shaders/Unlit": the .vert and .frag
// pair) and materials ("materials/x.json"). Repeated calls do nothing.
void RegisterGfxAssetLoaders();
// Registers Camera, MeshFilter, MeshRenderer and Light for scene files and copies, the primitive
// shapes for scene files, and the asset loaders.
void RegisterGfxComponents();

}  // namespace engine
