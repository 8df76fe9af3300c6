/*
 * Connects the graphics types to asset loading and scene files. RegisterGfxComponents calls
 * RegisterGfxAssetLoaders first, so one call sets up both.
 */
#include "engine/gfx/GfxRegistration.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Primitive.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace engine {

void RegisterGfxAssetLoaders() {
  // A static local is initialised once, so the lambda sets the loaders on the first call and later
  // calls skip it.
  static const bool registered = [] {
    Assets::SetLoader<Texture>(&Texture::LoadFile);
    Assets::SetLoader<Material>(&Material::LoadFile);
    // A shader is a pair of files, so its path is split into folder and base name: "shaders/Unlit"
    // becomes "shaders" and "Unlit".
    Assets::SetLoader<Shader>([](const std::string& path) {
      const std::filesystem::path p(path);
      return Shader::LoadFiles(p.parent_path().string(), p.filename().string());
    });
    return true;
  }();
  (void)registered;
}

void RegisterGfxComponents() {
  RegisterGfxAssetLoaders();
  ComponentTypes::Register<Camera>("Camera");
  ComponentTypes::Register<MeshFilter>("MeshFilter");
  ComponentTypes::Register<MeshRenderer>("MeshRenderer");
  ComponentTypes::Register<Light>("Light");
  RegisterPrimitive("Cube", [](GameObject& object) { AddPrimitive(object, PrimitiveType::Cube); });
}

}  // namespace engine
