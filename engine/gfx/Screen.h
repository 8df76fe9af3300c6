#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/gfx/FrameImage.h"

namespace engine {

// The size in pixels of what the cameras draw into: the window's drawable area, or the engine's
// configured screen size in headless runs.
class Screen {
 public:
  static glm::ivec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  // The whole screen as drawn so far; at the end of the frame (a routine awaiting EndOfFrame) it
  // holds the scene and the GUI. None, with the reason in `error`, in a headless run.
  static std::optional<FrameImage> Capture(std::string& error);
  // Engine-internal: the render module reports the size it draws at.
  static void SetSize(glm::ivec2 size);
};

}  // namespace engine
