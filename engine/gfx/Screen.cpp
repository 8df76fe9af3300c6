/*
 * Answers with the size last reported by a render module, else the engine's configured size, or
 * 1280x720 when no engine exists. Capture passes the request on to the engine's render module.
 */
#include "engine/gfx/Screen.h"

#include "engine/core/Engine.h"
#include "engine/gfx/RenderModule.h"

namespace engine {
namespace {
// Counts as not reported while either side is zero or less.
glm::ivec2 reported{0, 0};
}  // namespace

glm::ivec2 Screen::Size() {
  if (reported.x > 0 && reported.y > 0) return reported;
  return Engine::Exists() ? Engine::Instance().Options().screenSize : glm::ivec2(1280, 720);
}

std::optional<FrameImage> Screen::Capture(std::string& error) {
  const RenderModule* renderer = Engine::Exists() ? Engine::Instance().GetModule<RenderModule>() : nullptr;
  if (!renderer) {
    error = "no renderer draws the screen";
    return std::nullopt;
  }
  return renderer->ReadFrame(error);
}

void Screen::SetSize(glm::ivec2 size) { reported = size; }

}  // namespace engine
