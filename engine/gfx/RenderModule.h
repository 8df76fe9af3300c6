#pragma once
#include <cstddef>

#include "engine/core/Engine.h"

namespace engine {

// What the last frame's Render() did.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  size_t uploadedBytes = 0;  // vertex, index and texture data sent to the GPU
};

// The engine module that draws the scene in the frame's render step: for every live Camera in
// order of depth, every live MeshRenderer (with a MeshFilter) on a layer the camera sees, opaque
// materials first, then cutout, then alpha-blended from back to front.
class RenderModule : public EngineModule {
 public:
  const RenderStats& LastFrame() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
