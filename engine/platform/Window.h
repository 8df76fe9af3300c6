#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
  std::string title = "Archipelago";
  glm::ivec2 size{1280, 720};
  bool hidden = false;  // for tests and captures: nothing shows on screen
  bool vsync = true;    // off for frame-time measurements
};

// The desktop or phone window with its OpenGL 3.3 core context, current on the thread that
// opened it. It must outlive the GL renderer and every GPU resource drawn while it was open.
// Under SDL_VIDEODRIVER=offscreen the context is an EGL one with no window on any display.
//
// Game code does not use this; the app opens it and the engine's input, render and GUI modules
// work with it.
class Window {
 public:
  // Null after logging why (no video driver, no GL 3.3 context).
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable size in pixels.
  glm::ivec2 Size() const;
  void SwapBuffers();
  // True when the buffer swap waits for the display's refresh.
  bool VerticalSync() const { return verticalSync_; }

  // Takes every pending SDL event, hands each (a quit event too) to `handler` (may be empty),
  // and notes quit requests. Call once per frame, before the engine's frame: the input module
  // passes its translator as the handler, so only one place polls SDL.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler = {});
  bool QuitRequested() const { return quitRequested_; }

  // Engine-internal, for the GUI backend: the SDL window and its SDL_GLContext.
  SDL_Window* SdlWindow() const { return window_; }
  void* GlContext() const { return context_; }

 private:
  Window(SDL_Window* window, void* context, bool verticalSync)
      : window_(window), context_(context), verticalSync_(verticalSync) {}

  SDL_Window* window_;
  void* context_;
  bool verticalSync_;
  bool quitRequested_ = false;
};

}  // namespace engine
