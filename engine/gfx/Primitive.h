#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/gfx/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube };

// The shape of that name ("Cube"); none for a name that names no shape.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);

// The unit cube, -0.5 to 0.5 on each axis: four vertices of its own per face (24 in all), each
// with the face's outward normal and uvs from 0 to 1 across the face.
std::shared_ptr<Mesh> BuildCubeMesh();

// Gives `object` the shape: a MeshFilter with its mesh, a MeshRenderer with the default
// material (materials/Default.json) and a collider of the shape.
void AddPrimitive(GameObject& object, PrimitiveType type);
// A new active object of the active scene at the origin, carrying the shape.
GameObject& CreatePrimitive(PrimitiveType type, std::string name = "Cube");

}  // namespace engine
