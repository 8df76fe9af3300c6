#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/input/TouchPad.h"

union SDL_Event;

namespace engine {

// Owns the input state that Input (and TouchControls) report. Events fed between frames (from SDL,
// the programmatic calls below, or the input script) are turned into one frame's state by
// BeginFrame, in arrival order. The most recently created module is the one Input reads.
//
// Frame n (the n-th BeginFrame of this module, from 0) applies the script lines of frame n after
// the events fed since the previous frame. A touch that begins and ends within one frame keeps its
// end for the next frame, so every touch is seen as Began once; likewise a key or mouse button
// released in the frame of its press is held for a physics step's length of real time (so that
// a physics step sees it too) and then goes up. Moves (and "stationary" script
// lines) set a finger's position; its phase is Moved when that changed during the frame, else
// Stationary. With `phone` set, mouse button 0 also acts as finger 0 (down begins, drag moves,
// up ends the touch), and the on-screen controls of TouchControls are read from the touches;
// their key buttons press keys like a keyboard.
class InputModule : public EngineModule {
 public:
  explicit InputModule(const EngineOptions& options = {});
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  // The module Input reads; null when none exists.
  static InputModule* Current();

  void BeginFrame() override;

  // Feeding: each call is queued for the next BeginFrame.
  void HandleSdlEvent(const SDL_Event& event);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void MouseButton(int button, bool down);
  void MouseMove(glm::vec2 position);  // pixels, origin bottom left
  void Scroll(glm::vec2 amount);
  void SetAxis(std::string name, float value);  // held until set again; 0 releases it
  void TouchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
  // The window lost the keyboard focus, or the app is going to the background.
  void LoseFocus();

  // Window size in pixels, for SDL's coordinate conversions and the touch layout. Applies at once.
  void SetScreenSize(glm::ivec2 size);
  glm::ivec2 ScreenSize() const { return screenSize_; }
  bool Phone() const { return phone_; }

  // Replays `path` from the next frame; false (and an error logged naming file and line) when the
  // script cannot be read or parsed.
  bool LoadScript(const std::string& path);
  void SetScript(InputScript script) { script_ = std::move(script); }

  // Shows or hides the pointer and switches SDL's relative mouse mode to the state set through
  // Input. Does nothing without SDL video; on a phone the pointer stays free.
  void ApplyCursorState();

  // This frame's state.
  bool GetKey(Key key) const { return keys_[Index(key)].Held(); }
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
  bool GetMouseButton(int button) const { return ValidButton(button) && buttons_[button].Held(); }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }
  glm::vec2 MousePosition() const { return pointer_; }
  glm::vec2 MouseDelta() const { return pointerDelta_; }
  glm::vec2 ScrollDelta() const { return scroll_; }
  // Unknown names give 0 (and false below) with a warning once per name.
  float GetAxis(std::string_view name) const;
  // The value a script or SetAxis holds the axis at, if any.
  std::optional<float> HeldAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  const std::vector<InputEvent>& Events() const { return events_; }
  bool FocusLost() const { return focusLost_; }

  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool CursorLocked() const { return cursorLocked_; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }

  TouchPad& Pad() { return pad_; }
  const TouchPad& Pad() const { return pad_; }

  // Pointer movement in pixels that makes one unit of "Mouse X" / "Mouse Y".
  static constexpr float kMouseAxisPerPixel = 0.1f;
  // The finger the mouse plays on a phone.
  static constexpr int kMouseFingerId = 0;

 private:
  struct KeyEvent {
    Key key;
    bool down;
  };
  struct ButtonEvent {
    int button;
    bool down;
    bool fromTouch;  // SDL's mouse copy of a touch, not a second finger
  };
  struct MoveEvent {
    glm::vec2 position;
    std::optional<glm::vec2> delta;  // relative motion when the platform reports it
    bool fromTouch;
  };
  struct ScrollEvent {
    glm::vec2 amount;
  };
  struct AxisEvent {
    std::string name;
    float value;
  };
  struct FingerEvent {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
  };
  struct FocusLostEvent {};
  using Event = std::variant<KeyEvent, ButtonEvent, MoveEvent, ScrollEvent, AxisEvent, FingerEvent, FocusLostEvent>;

  // Held by the keyboard, the on-screen pad, or both.
  enum Source : unsigned char { kDevice = 1, kPad = 2 };
  struct PressState {
    unsigned char sources = 0;
    bool down = false;
    bool up = false;
    bool deferring = false;  // later events of this key or button wait for the next frame
    float releaseAt = 0.0f;  // real time before which a short press's release waits
    bool Held() const { return sources != 0; }
    bool Press(Source source, bool pressed);  // true when that source changed
  };
  struct FingerState {
    bool beganThisFrame = false;
    bool deferring = false;  // later events of this finger wait for the next frame
  };

  static int Index(Key key) { return static_cast<int>(key); }
  static bool ValidButton(int button) { return button >= 0 && button < 3; }

  static Event FromScript(const InputScript::Action& action);
  template <class E>
  void Queue(E event) {
    queued_.emplace_back(std::in_place_type<E>, std::move(event));
  }
  void Apply(const Event& event);
  bool Defer(PressState& state, bool down, const Event& event);
  void ApplyKey(const KeyEvent& e);
  void ApplyButton(const ButtonEvent& e);
  void ApplyMove(const MoveEvent& e);
  void ApplyFinger(const FingerEvent& e);
  void StartTouchFrame();
  void FinishTouchFrame();
  void ApplyPad();
  template <class Test>
  bool AnyOfButton(std::string_view name, Test test) const;
  glm::vec2 FromSdl(float x, float y) const { return {x, static_cast<float>(screenSize_.y) - y}; }

  InputModule* previous_;
  bool phone_;
  glm::ivec2 screenSize_;
  long long frame_ = 0;
  std::optional<InputScript> script_;
  std::vector<Event> queued_;
  std::vector<Event> carried_;  // touch events held back for the next frame

  std::array<PressState, kKeyCount> keys_{};
  std::array<PressState, 3> buttons_{};
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  glm::vec2 scroll_{0.0f};
  bool focusLost_ = false;
  bool mouseFinger_ = false;  // on a phone: button 0 holds finger kMouseFingerId
  std::map<std::string, float, std::less<>> heldAxes_;
  std::vector<Touch> touches_;
  std::vector<FingerState> fingers_;       // parallel to touches_
  std::unordered_map<int, size_t> slots_;  // finger id to its index in touches_
  std::vector<InputEvent> events_;
  TouchPad pad_;

  bool cursorVisible_ = true;
  bool cursorLocked_ = false;
  std::optional<std::pair<bool, bool>> applied_;  // visible, locked, as last given to SDL
};

}  // namespace engine
