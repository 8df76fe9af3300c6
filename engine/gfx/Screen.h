#pragma once
#include <glm/glm.hpp>

namespace engine {

// The size in pixels of what the cameras draw into: the window's drawable area, or the engine's
// configured screen size in headless runs.
class Screen {
 public:
  static glm::ivec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  // Engine-internal: the render module reports the size it draws at.
  static void SetSize(glm::ivec2 size);
};

}  // namespace engine
