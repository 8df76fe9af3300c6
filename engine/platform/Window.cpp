#include "engine/platform/Window.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/GlContext.h"

namespace engine {
namespace {
// SDL's video and its GL driver load once and stay for the rest of the process: a window opened
// again reuses them, and unloading Mesa's EGL driver leaks memory inside it.
bool LoadVideoOnce() {
  static std::string error;
  static const bool loaded = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0) return true;
    error = SDL_GetError();
    return false;
  }();
  if (!loaded) Log::Error(Cat("Window: cannot start SDL video with OpenGL: ", error));
  return loaded;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (!LoadVideoOnce()) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.size.x, options.size.y, flags);
  if (!window) {
    Log::Error(Cat("Window: cannot create a ", options.size.x, "x", options.size.y, " window: ", SDL_GetError()));
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error(Cat("Window: no OpenGL 3.3 core context: ", SDL_GetError()));
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Some drivers (the offscreen one among them) cannot sync to a display; drawing works anyway.
  const bool synced = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
  if (options.vsync && !synced) Log::Info(Cat("Window: no vertical sync: ", SDL_GetError()));
  gl::ContextCreated();
  return std::unique_ptr<Window>(new Window(window, context, synced));
}

Window::~Window() {
  gl::ContextDestroyed();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quitRequested_ = true;
    if (handler) handler(event);
  }
}

}  // namespace engine
