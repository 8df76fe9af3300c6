/*
 * Turns raw input events gathered between frames into one snapshot that callers query until the
 * next frame. Feeding methods and the SDL translator append to queued_; BeginFrame resets the
 * per-frame flags, then applies carried, queued and script events through Apply, in that order.
 * Events that would cut a press or touch too short go to carried_ and lead the next batch. On a
 * phone the resulting touches then drive the on-screen pad, which presses keys in the same table
 * as the keyboard.
 */
#include "engine/input/InputModule.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Bindings.h"

namespace engine {
namespace {

InputModule* current = nullptr;

void WarnUnknownOnce(std::string_view kind, std::string_view name) {
  static std::set<std::string, std::less<>> warned;
  if (warned.contains(name)) return;
  warned.emplace(name);
  Log::Warning(Cat("Input: no ", kind, " named \"", name, "\""));
}

int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Merges lambdas into one visitor. std::visit needs a match for each alternative, so a new event
// type without a handler fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// Edges follow the combined state, not the single source. With the keyboard holding a key (sources
// 1), a pad press gives 3 and returns true but sets no down; releasing the keyboard then leaves 2,
// so up waits until the pad lets go too.
bool InputModule::PressState::Press(Source source, bool pressed) {
  const bool was = Held();
  const unsigned char before = sources;
  sources = pressed ? (sources | source) : (sources & ~source);
  if (!was && Held()) down = true;
  if (was && !Held()) up = true;
  return sources != before;
}

InputModule::InputModule(const EngineOptions& options)
    : previous_(current), phone_(options.phone), screenSize_(options.screenSize) {
  current = this;
}

InputModule::~InputModule() {
  if (current == this) current = previous_;
}

InputModule* InputModule::Current() { return current; }

void InputModule::BeginFrame() {
  for (PressState& k : keys_) k.down = k.up = k.deferring = false;
  for (PressState& b : buttons_) b.down = b.up = b.deferring = false;
  pointerDelta_ = scroll_ = glm::vec2(0.0f);
  focusLost_ = false;
  events_.clear();
  StartTouchFrame();

  // carried_ is emptied first because Apply may push onto it again for the next frame. Its events
  // go ahead of the queued ones since they are older, which keeps a delayed release before a later
  // press of the same key.
  std::vector<Event> batch;
  batch.swap(carried_);
  batch.insert(batch.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
  queued_.clear();
  if (script_)
    for (const InputScript::Entry& entry : script_->At(frame_)) batch.push_back(FromScript(entry.action));
  // The counter runs even without a script, so a script set later does not play its entries for
  // frames already passed.
  ++frame_;

  for (const Event& event : batch) Apply(event);
  FinishTouchFrame();
  if (phone_) ApplyPad();
}

InputModule::Event InputModule::FromScript(const InputScript::Action& action) {
  return std::visit(Overloaded{
                        [](const InputScript::KeyAction& a) -> Event {
                          return KeyEvent{a.key, a.down};
                        },
                        [](const InputScript::MouseMoveAction& a) -> Event {
                          return MoveEvent{a.position, std::nullopt, false};
                        },
                        [](const InputScript::MouseButtonAction& a) -> Event {
                          return ButtonEvent{a.button, a.down, false};
                        },
                        [](const InputScript::AxisAction& a) -> Event {
                          return AxisEvent{a.name, a.value};
                        },
                        [](const InputScript::TouchAction& a) -> Event {
                          return FingerEvent{a.fingerId, a.phase, a.position};
                        },
                    },
                    action);
}

void InputModule::Apply(const Event& event) {
  std::visit(Overloaded{
                 [this](const KeyEvent& e) { ApplyKey(e); },
                 [this](const ButtonEvent& e) { ApplyButton(e); },
                 [this](const MoveEvent& e) { ApplyMove(e); },
                 [this](const ScrollEvent& e) {
                   scroll_ += e.amount;
                   events_.push_back({.type = InputEvent::Type::Scroll, .position = pointer_, .scroll = e.amount});
                 },
                 [this](const AxisEvent& e) {
                   // Zero removes the entry, so GetAxis falls back to keys or the mouse; a stored
                   // 0 would keep masking them.
                   if (e.value == 0.0f)
                     heldAxes_.erase(e.name);
                   else
                     heldAxes_[e.name] = e.value;
                 },
                 [this](const FingerEvent& e) { ApplyFinger(e); },
                 [this](const FocusLostEvent&) { focusLost_ = true; },
             },
             event);
}

// A release in the frame of its press waits until a physics step's length of real time has passed,
// so that however short a press is, a frame and a physics step see it held.
bool InputModule::Defer(PressState& state, bool down, const Event& event) {
  const float now = Time::RealTimeSinceStartup();
  // The down flag is set only in the frame of the press, so a carried release does not move the
  // deadline when it returns. With a fixed step of 0.02 s, a press and release at 1.000 give
  // 1.020: a frame at 1.016 carries the release again, one at 1.033 applies it.
  if (!down && state.down) state.releaseAt = now + Time::FixedDelta();
  const bool shortPress = !down && now < state.releaseAt;
  // Once one event waits, later ones of the same key wait behind it. Applied early, a second press
  // would find the key still held and be lost.
  if (!state.deferring && !shortPress) return false;
  state.deferring = true;
  carried_.push_back(event);
  return true;
}

void InputModule::ApplyKey(const KeyEvent& e) {
  if (e.key == Key::Unknown || Defer(keys_[Index(e.key)], e.down, e)) return;
  if (keys_[Index(e.key)].Press(kDevice, e.down))
    events_.push_back(
        {.type = e.down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = e.key, .position = pointer_});
}

void InputModule::ApplyButton(const ButtonEvent& e) {
  // The range check comes first because button can be -1 here, which must not index buttons_.
  if (!ValidButton(e.button) || Defer(buttons_[e.button], e.down, e)) return;
  if (!buttons_[e.button].Press(kDevice, e.down)) return;
  events_.push_back({.type = e.down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp,
                     .button = e.button,
                     .position = pointer_});
  // A touch-made mouse event is left out because the same touch also arrives as a finger event.
  // mouseFinger_ lets ApplyMove drag the finger while the button is held.
  if (phone_ && e.button == 0 && !e.fromTouch) {
    mouseFinger_ = e.down;
    ApplyFinger({kMouseFingerId, e.down ? TouchPhase::Began : TouchPhase::Ended, pointer_});
  }
}

void InputModule::ApplyMove(const MoveEvent& e) {
  // The fallback must read pointer_ before the next line overwrites it. Script and MouseMove
  // events carry no delta and take this path.
  pointerDelta_ += e.delta.value_or(e.position - pointer_);
  pointer_ = e.position;
  if (mouseFinger_ && !e.fromTouch) ApplyFinger({kMouseFingerId, TouchPhase::Moved, pointer_});
}

// Touches lifted last frame have been visible for a frame and are dropped now. Erasing shifts the
// indices, so fingers_ and slots_ are rebuilt to match touches_ before events are applied.
void InputModule::StartTouchFrame() {
  std::erase_if(touches_, [](const Touch& t) { return Lifted(t.phase); });
  fingers_.assign(touches_.size(), {});
  slots_.clear();
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
    slots_.emplace(t.fingerId, i);
  }
}

void InputModule::ApplyFinger(const FingerEvent& e) {
  const auto slot = slots_.find(e.fingerId);
  if (slot == slots_.end()) {
    // A finger first seen moving landed before we could see it; an unknown lift is stale.
    if (Lifted(e.phase)) return;
    slots_.emplace(e.fingerId, touches_.size());
    touches_.push_back({e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
    fingers_.push_back({.beganThisFrame = true});
    return;
  }
  Touch& touch = touches_[slot->second];
  FingerState& finger = fingers_[slot->second];
  // Keep each phase visible for a frame: a lift right after landing, or anything after a lift,
  // waits for the next frame.
  if (finger.deferring || Lifted(touch.phase) || (Lifted(e.phase) && finger.beganThisFrame)) {
    finger.deferring = true;
    carried_.push_back(e);
    return;
  }
  // A Began for a finger still listed restarts it in place, with no delta from its old position.
  if (e.phase == TouchPhase::Began) {
    touch = {e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began};
    finger.beganThisFrame = true;
    return;
  }
  // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 10. The phase
  // changes only on a lift, so a touch that lands and moves in one frame still reads Began.
  touch.deltaPosition += e.position - touch.position;
  touch.position = e.position;
  if (Lifted(e.phase)) touch.phase = e.phase;
}

// Judges net movement, so a finger that moves away and back within the frame stays Stationary.
// Began and lifted phases are left as they are.
void InputModule::FinishTouchFrame() {
  for (Touch& t : touches_)
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
}

// Runs after the touch phases are final. The pad presses under its own source, so letting go of an
// on-screen button does not release a key held on the keyboard. Press returns false when nothing
// changed, which keeps steady holds out of events_.
void InputModule::ApplyPad() {
  pad_.Update(touches_, glm::vec2(screenSize_));
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    const bool held = pad_.Holds(key);
    if (keys_[i].Press(kPad, held))
      events_.push_back(
          {.type = held ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, .key = key, .position = pointer_});
  }
}

// SDL puts the origin at the top left, so y is flipped: at height 720, y 100 becomes 620. The
// conversion uses the screen size known when the event arrives, not when BeginFrame applies it.
void InputModule::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!event.key.repeat) Queue(KeyEvent{KeyFromSdlKeycode(event.key.keysym.sym), event.type == SDL_KEYDOWN});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
      // The move goes first so that the button event reports the click's own position; its zero
      // delta keeps that jump out of the mouse axes.
      Queue(MoveEvent{FromSdl(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), glm::vec2(0.0f),
                      fromTouch});
      Queue(ButtonEvent{ButtonFromSdl(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, fromTouch});
      break;
    }
    case SDL_MOUSEMOTION:
      Queue(MoveEvent{FromSdl(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                      glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)),
                      event.motion.which == SDL_TOUCH_MOUSEID});
      break;
    case SDL_MOUSEWHEEL: {
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Queue(ScrollEvent{glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse, which plays its own finger
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window: at 800 by 600, (0.25, 0.25) becomes
      // (200, 450).
      const glm::vec2 size(screenSize_);
      Queue(FingerEvent{static_cast<int>(event.tfinger.fingerId),
                        phase,
                        {event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y}});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize({event.window.data1, event.window.data2});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      LoseFocus();
      break;
    default:
      break;
  }
}

void InputModule::KeyDown(Key key) { Queue(KeyEvent{key, true}); }
void InputModule::KeyUp(Key key) { Queue(KeyEvent{key, false}); }
void InputModule::MouseButton(int button, bool down) { Queue(ButtonEvent{button, down, false}); }
void InputModule::MouseMove(glm::vec2 position) { Queue(MoveEvent{position, std::nullopt, false}); }
void InputModule::Scroll(glm::vec2 amount) { Queue(ScrollEvent{amount}); }
void InputModule::SetAxis(std::string name, float value) { Queue(AxisEvent{std::move(name), value}); }
void InputModule::TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
  Queue(FingerEvent{fingerId, phase, position});
}

void InputModule::LoseFocus() { Queue(FocusLostEvent{}); }

// A size with a zero or negative side is ignored, so coordinate conversions keep using the last
// usable one.
void InputModule::SetScreenSize(glm::ivec2 size) {
  if (size.x > 0 && size.y > 0) screenSize_ = size;
}

bool InputModule::LoadScript(const std::string& path) {
  std::string error;
  std::optional<InputScript> script = InputScript::Load(path, error);
  if (!script) {
    Log::Error(error);
    return false;
  }
  script_ = std::move(script);
  return true;
}

void InputModule::ApplyCursorState() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // A phone has no pointer to hide; a locked pointer would also stop the mouse acting as a finger.
  const bool locked = !phone_ && cursorLocked_;
  const bool visible = phone_ || cursorVisible_;
  const std::pair<bool, bool> state{visible, locked};
  // applied_ starts empty and so differs from any state: the first call with video running reaches
  // SDL, later ones only after a change.
  if (applied_ == state) return;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
  applied_ = state;
}

// A held value wins over keys and mouse, even for a name that has no binding, and is returned
// unclamped.
float InputModule::GetAxis(std::string_view name) const {
  if (const std::optional<float> held = HeldAxis(name)) return *held;
  if (const KeyAxis* axis = FindKeyAxis(name)) {
    const auto any = [this](const std::array<Key, 2>& keys) {
      return std::ranges::any_of(keys, [this](Key k) { return GetKey(k); });
    };
    // Opposite directions cancel, 1 - 1 = 0, while two keys on the same side still give 1.
    return (any(axis->positive) ? 1.0f : 0.0f) - (any(axis->negative) ? 1.0f : 0.0f);
  }
  if (name == "Mouse X") return pointerDelta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return pointerDelta_.y * kMouseAxisPerPixel;
  WarnUnknownOnce("axis", name);
  return 0.0f;
}

std::optional<float> InputModule::HeldAxis(std::string_view name) const {
  const auto found = heldAxes_.find(name);
  if (found == heldAxes_.end()) return std::nullopt;
  return found->second;
}

// Succeeds when at least one binding passes the test. Key::Unknown and a negative mouseButton mark
// unused bindings and are skipped before they can index the tables.
template <class Test>
bool InputModule::AnyOfButton(std::string_view name, Test test) const {
  const NamedButton* button = FindNamedButton(name);
  if (!button) {
    WarnUnknownOnce("button", name);
    return false;
  }
  for (Key k : button->keys)
    if (k != Key::Unknown && test(keys_[Index(k)])) return true;
  return button->mouseButton >= 0 && test(buttons_[button->mouseButton]);
}

bool InputModule::GetButton(std::string_view name) const {
  return AnyOfButton(name, [](const PressState& s) { return s.Held(); });
}
// Edges are per binding: pressing Left Ctrl while the left mouse button is held makes Fire1 report
// down again.
bool InputModule::GetButtonDown(std::string_view name) const {
  return AnyOfButton(name, [](const PressState& s) { return s.down; });
}
bool InputModule::GetButtonUp(std::string_view name) const {
  return AnyOfButton(name, [](const PressState& s) { return s.up; });
}

}  // namespace engine
