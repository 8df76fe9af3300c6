#include "engine/gfx/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
glm::ivec2 reported{0, 0};
}  // namespace

glm::ivec2 Screen::Size() {
  if (reported.x > 0 && reported.y > 0) return reported;
  return Engine::Exists() ? Engine::Instance().Options().screenSize : glm::ivec2(1280, 720);
}

void Screen::SetSize(glm::ivec2 size) { reported = size; }

}  // namespace engine
