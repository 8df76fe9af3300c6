#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/LiveList.h"
#include "engine/gfx/Material.h"

namespace engine {

// Draws the mesh of its object's MeshFilter, sub-mesh i with materials[i]; a sub-mesh without a
// material (or with a null one) is not drawn.
class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  ~MeshRenderer() override;

  static FieldTable Fields();
  // Every live renderer, in no particular order.
  static const std::vector<MeshRenderer*>& All();

  void OnEnable() override;
  void OnDisable() override;

  // Whether some camera drew this renderer in the render module's frame `frame` (RenderStats::frame).
  bool WasDrawn(unsigned frame) const { return frame != 0 && drawnFrame_ == frame; }
  // Engine-internal, for the GL backend.
  void SetDrawn(unsigned frame) { drawnFrame_ = frame; }

 private:
  LiveList<MeshRenderer>::Slot slot_;
  unsigned drawnFrame_ = 0;
};

}  // namespace engine
