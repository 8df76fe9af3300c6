#pragma once
#include "engine/gfx/RenderModule.h"

namespace engine {

// The render module of headless runs: the scene keeps its cameras, meshes and materials, but
// nothing is drawn or uploaded. The screen has the engine's configured size.
class NullRenderer : public RenderModule {
 public:
  NullRenderer();
  ~NullRenderer() override;
};

}  // namespace engine
