/*
 * Runs the OnGUI functions of components and the registered overlays once per frame for each input
 * event and finally for drawing. Gui() collects the owners, turns the frame's input into a list of
 * GuiEvents and dispatches them one by one, each as a Layout run over all owners followed by the
 * event itself. The GUI state that must outlast a single call is kept per owner, and owners whose
 * component is no longer reported are dropped at the end of the frame.
 */
#include "engine/gui/GuiModule.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/gfx/Screen.h"
#include "engine/gui/GuiState.h"
#include "engine/input/Input.h"

namespace engine {

struct GuiModule::State {
  // One OnGUI source: a component or an overlay.
  struct Owner {
    // Set for components only, as overlay is for overlays only; Run tells the two apart by it.
    Ref<Component> component;
    std::function<void()> overlay;
    int handle = 0;  // overlays
    bool removed = false;
    bool seen = false;
    gui::OwnerState gui;
  };

  std::unordered_map<Component*, std::unique_ptr<Owner>> components;
  std::vector<std::shared_ptr<Owner>> overlays;
  int nextSerial = 1;
  int nextHandle = 1;
  glm::vec2 lastPointer{0.0f};
  bool held[3] = {false, false, false};
  // Per frame, kept for their capacity.
  std::vector<GuiEvent> events;
  // These raw pointers point into components and hold only until Gui() erases the unseen owners.
  // CollectOwners refills the lists before the next use.
  std::vector<Owner*> live;
  std::vector<Owner*> inputOrder;
  std::vector<Owner*> drawOrder;
  std::vector<std::shared_ptr<Owner>> frameOverlays;

  void CollectOwners();
  void BuildEvents();
  void Dispatch(const GuiEvent& event);
  void Run(Owner& owner, glm::vec2 pointer);
};

namespace {
// Flips y, since GUI pixels count down from the top: at a screen height of 720, y 700 becomes 20.
glm::vec2 ToGui(glm::vec2 bottomLeft) { return {bottomLeft.x, static_cast<float>(Screen::Height()) - bottomLeft.y}; }
}  // namespace

GuiModule::GuiModule(Window* window) : window_(window), state_(std::make_unique<State>()) {
  // GuiState is shared and can outlive a module, so a control held earlier must not stay hot.
  gui::GuiState::Get().hotControl = 0;
  GuiModule::SceneChanged();
}

GuiModule::~GuiModule() {
  gui::GuiState::Get().ReleaseRenderer();
  gui::GuiState::Get().hotControl = 0;
}

void GuiModule::SceneChanged() {
  if (window_) gui::GuiState::Get().PrepareRenderer(glm::vec2(Screen::Size()));
}

int GuiModule::AddOverlay(std::function<void()> overlay) {
  auto owner = std::make_shared<State::Owner>();
  owner->overlay = std::move(overlay);
  owner->handle = state_->nextHandle++;
  // Components and overlays draw their serials from the same counter, so no two owners of a module
  // share one.
  owner->gui.serial = state_->nextSerial++;
  state_->overlays.push_back(owner);
  return owner->handle;
}

void GuiModule::RemoveOverlay(int handle) {
  auto& list = state_->overlays;
  // The flag is set before erasing because frameOverlays may still hold the owner; Run then skips
  // it for the rest of the frame. An overlay can thus remove itself while it runs, as that second
  // reference keeps its function alive.
  for (auto& o : list)
    if (o->handle == handle) o->removed = true;
  std::erase_if(list, [](const auto& o) { return o->removed; });
}

void GuiModule::Gui() {
  gui::GuiState& g = gui::GuiState::Get();
  g.hoverEnabled = !Engine::Instance().Options().phone;
  g.BeginFrame(glm::vec2(Screen::Size()), Time::UnscaledDelta(), window_ != nullptr);
  state_->CollectOwners();
  state_->BuildEvents();
  for (const GuiEvent& event : state_->events) state_->Dispatch(event);
  g.EndFrame();
  // Has to come after the last Dispatch, which still uses pointers to these owners.
  std::erase_if(state_->components, [](const auto& entry) { return !entry.second->seen; });
}

void GuiModule::State::CollectOwners() {
  for (auto& [component, owner] : components) owner->seen = false;
  live.clear();
  for (Component* c : Engine::Instance().LiveComponentsWith(Component::kOnGUI)) {
    std::unique_ptr<Owner>& owner = components[c];
    // A new component may get the address of a destroyed one. The Ref then no longer matches, and
    // a fresh owner keeps it from inheriting the old GUI state.
    if (!owner || owner->component.Get() != c) {
      owner = std::make_unique<Owner>();
      owner->component = c;
      owner->gui.serial = nextSerial++;
    }
    owner->seen = true;
    live.push_back(owner.get());
  }
  inputOrder = live;
  // A copy, so that OnGUI may add or remove overlays during the loops; added ones first run in the
  // next frame.
  frameOverlays = overlays;
}

void GuiModule::State::BuildEvents() {
  events.clear();
  const glm::vec2 pointer = ToGui(Input::MousePosition());
  // Still the buttons held at the end of the last frame, so a press in this frame can drag from
  // the next one on. With several held, the lowest number counts.
  const int heldButton = held[0] ? 0 : held[1] ? 1 : held[2] ? 2 : -1;
  if (heldButton >= 0 && pointer != lastPointer) {
    GuiEvent drag;
    drag.type = GuiEventType::MouseDrag;
    drag.mousePosition = pointer;
    drag.delta = pointer - lastPointer;
    drag.button = heldButton;
    events.push_back(drag);
  }
  for (const InputEvent& in : Input::Events()) {
    GuiEvent e;
    e.mousePosition = pointer;
    switch (in.type) {
      case InputEvent::Type::MouseDown:
      case InputEvent::Type::MouseUp: {
        const bool down = in.type == InputEvent::Type::MouseDown;
        e.type = down ? GuiEventType::MouseDown : GuiEventType::MouseUp;
        e.mousePosition = ToGui(in.position);
        e.button = in.button;
        // Buttons beyond the third are passed on as events but never cause a drag.
        if (in.button >= 0 && in.button < 3) held[in.button] = down;
        break;
      }
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp:
        e.type = in.type == InputEvent::Type::KeyDown ? GuiEventType::KeyDown : GuiEventType::KeyUp;
        e.key = in.key;
        break;
      case InputEvent::Type::Scroll:
        e.type = GuiEventType::ScrollWheel;
        e.mousePosition = ToGui(in.position);
        e.delta = {in.scroll.x, -in.scroll.y};  // wheel away from the user scrolls up
        break;
    }
    events.push_back(e);
  }
  GuiEvent repaint;
  repaint.type = GuiEventType::Repaint;
  repaint.mousePosition = pointer;
  events.push_back(repaint);
  lastPointer = pointer;
}

// A Layout pass, then the event: input to overlays first and then by increasing depth; drawing by
// decreasing depth and overlays last, on top.
void GuiModule::State::Dispatch(const GuiEvent& event) {
  gui::GuiState& g = gui::GuiState::Get();
  g.event = GuiEvent{};
  g.event.type = GuiEventType::Layout;
  g.event.mousePosition = event.mousePosition;
  for (Owner* o : inputOrder) Run(*o, event.mousePosition);
  for (const auto& o : frameOverlays) Run(*o, event.mousePosition);

  const auto byDepth = [](const Owner* a, const Owner* b) { return a->gui.depth < b->gui.depth; };
  // Sorted only after the Layout run, so a depth changed in it already counts for this event. The
  // sort is stable and keeps owners of equal depth in their previous order.
  std::stable_sort(inputOrder.begin(), inputOrder.end(), byDepth);
  g.event = event;
  if (event.type == GuiEventType::Repaint) {
    drawOrder = live;
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const Owner* a, const Owner* b) { return a->gui.depth > b->gui.depth; });
    for (Owner* o : drawOrder) Run(*o, event.mousePosition);
    for (const auto& o : frameOverlays) Run(*o, event.mousePosition);
    return;
  }
  for (const auto& o : frameOverlays) Run(*o, event.mousePosition);
  for (Owner* o : inputOrder) Run(*o, event.mousePosition);
  // Tests the event passed in, not g.event, whose type may have become Used. The hot control is
  // released only after every owner has had its turn at the MouseUp.
  if (event.type == GuiEventType::MouseUp && event.button == 0) g.hotControl = 0;
}

void GuiModule::State::Run(Owner& owner, glm::vec2 pointer) {
  gui::GuiState& g = gui::GuiState::Get();
  Component* component = owner.component.Get();
  // Checked before each run, because an OnGUI earlier in the frame may have destroyed or disabled
  // this component or removed the overlay.
  if (owner.removed || (!component && !owner.overlay)) return;
  if (component && !component->IsActiveAndEnabled()) return;
  g.SetEventPointer(pointer);
  g.BeginOwner(owner.gui, component ? std::string_view(component->gameObject().Name()) : "GUI overlay");
  if (component)
    component->OnGUI();
  else
    owner.overlay();
  g.EndOwner();
}

}  // namespace engine
