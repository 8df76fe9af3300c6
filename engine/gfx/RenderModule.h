#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gfx/FrameImage.h"

namespace engine {

// What the last frame's Render() did.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  size_t triangles = 0;      // sent to be drawn, before the GPU culls any
  size_t uploadedBytes = 0;  // vertex, index and texture data sent to the GPU
  unsigned frame = 0;        // counts the frames rendered; 0 before the first
};

// The engine module that draws the scene in the frame's render step: for every live Camera in
// order of depth, every live MeshRenderer (with a MeshFilter) and GeneratedMesh on a layer the
// camera sees, opaque materials first, then cutout, then the blended ones from back to front.
class RenderModule : public EngineModule {
 public:
  const RenderStats& LastFrame() const { return stats_; }
  // The frame drawn so far (GUI included once the GUI step has run), read before the buffer swap;
  // none, with the reason in `error`, when nothing is drawn (the headless renderer).
  virtual std::optional<FrameImage> ReadFrame(std::string& error) const {
    error = "a headless run draws no pixels";
    return std::nullopt;
  }

 protected:
  RenderStats stats_;
};

}  // namespace engine
