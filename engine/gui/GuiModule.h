#pragma once
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// Runs the GUI each frame: turns this frame's input events into GUI events, calls OnGUI of the
// live components in depth order for each (a Layout pass before each), then the overlays, and
// draws the result through Dear ImGui when a GL context exists (headless: nothing is drawn).
// Add it after the renderer's module, so the GUI is drawn over the scene.
class Window;

class GuiModule : public EngineModule {
 public:
  // Draws into the window's GL context, prepared at once; without a window (headless) the GUI runs but draws nothing.
  explicit GuiModule(Window* window = nullptr);
  ~GuiModule() override;

  void Gui() override;
  // Fonts the scene loaded go into the font texture now rather than in the first frame.
  void SceneChanged() override;

  // Engine-side drawing after every component (on top of them; it gets input events before
  // them). Returns a handle for RemoveOverlay.
  int AddOverlay(std::function<void()> overlay);
  void RemoveOverlay(int handle);

  struct State;

 private:
  Window* window_;
  std::unique_ptr<State> state_;
};

}  // namespace engine
