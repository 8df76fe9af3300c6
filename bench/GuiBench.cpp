#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiModule.h"
#include "engine/input/InputModule.h"

namespace {
using engine::GuiLayout;

// A main menu: five buttons stacked in the bottom-left corner of a screen-sized area, and a title.
class Menu : public engine::Component {
 public:
  void OnGUI() override {
    GuiLayout::BeginArea({0, 0, 1280, 720});
    GuiLayout::Label("Archipelago");
    GuiLayout::BeginHorizontal();
    GuiLayout::BeginVertical();
    GuiLayout::FlexibleSpace();
    for (const char* name : {"Play", "Winter", "Block sets", "Settings", "Quit"})
      if (GuiLayout::Button(name, {GuiLayout::Width(220)})) ++clicks;
    GuiLayout::EndVertical();
    GuiLayout::FlexibleSpace();
    GuiLayout::EndHorizontal();
    GuiLayout::EndArea();
  }
  int clicks = 0;
};

// The GUI layer's work for one headless frame of the menu (events, layout passes, ImGui frame).
// With clicks, every frame also carries a press or a release on a button.
void BM_GuiMenuFrame(benchmark::State& state) {
  const bool clicking = state.range(0) != 0;
  engine::Engine engine;
  auto* input = engine.AddModule(std::make_unique<engine::InputModule>(engine.Options()));
  auto* gui = engine.AddModule(std::make_unique<engine::GuiModule>());
  auto& menu = engine::GameObject::Create("Menu").AddComponent<Menu>();
  input->MouseMove({100, 40});
  engine.Frame(1.0f / 60.0f);
  bool down = false;
  for (auto _ : state) {
    if (clicking) {
      state.PauseTiming();
      down = !down;
      input->MouseButton(0, down);
      input->BeginFrame();
      state.ResumeTiming();
    }
    gui->Gui();
  }
  benchmark::DoNotOptimize(menu.clicks);
  state.counters["clicks"] = menu.clicks;
}
BENCHMARK(BM_GuiMenuFrame)->Arg(0)->Arg(1)->ArgName("clicking")->Unit(benchmark::kMicrosecond);

}  // namespace
