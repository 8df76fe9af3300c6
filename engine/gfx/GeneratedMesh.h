#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/LiveList.h"

namespace engine {

class Material;
class Mesh;

// Base of components that build their own mesh and draw it with one material (particles, text in
// the world). The renderer draws every live one as it draws a MeshRenderer's sub-mesh 0: culled by
// its bounds, on its object's layer, in the queue of its material's blend mode. A subclass that
// overrides OnEnable or OnDisable calls this class's too.
class GeneratedMesh : public Component {
 public:
  ~GeneratedMesh() override;

  // Every live one, in no particular order.
  static const std::vector<GeneratedMesh*>& All();

  // The mesh to draw this frame, brought up to date first; null or empty when there is nothing to draw.
  virtual Mesh* CurrentMesh() = 0;
  // Asked after CurrentMesh, so that a material can follow what building the mesh changed; null: nothing is drawn.
  virtual Material* CurrentMaterial() = 0;
  // From the mesh's space to the world.
  virtual glm::mat4 ModelMatrix() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  GeneratedMesh() = default;
  GeneratedMesh(const GeneratedMesh&) = default;

 private:
  LiveList<GeneratedMesh>::Slot slot_;
};

}  // namespace engine
