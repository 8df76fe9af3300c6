#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "fpskit/core/FPS_Root.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace fpskit {

// The touch dispatcher of the on-screen buttons. Each frame it casts every touch that begins
// through the registered buttons' cameras and binds the finger to each free button whose collider
// a ray hits; the bound buttons then get the finger's hold calls and, when it lifts, its up call.
// The lists are shared by every instance and live for the process; destroying a dispatcher (the
// scene's end) empties them.
class FPS_Input : public FPS_Root {
 public:
  static constexpr int kNoFinger = 1111;  // the finger id of a button that no finger holds
  using TouchHandler = std::function<void(const engine::Touch&)>;

  // One button's registration, owned and filled in by the button. A record unregisters itself when
  // it dies; a copy is a record of its own, not registered.
  struct Button {
    int fingerId = kNoFinger;
    engine::Ref<engine::Collider> collider;  // a touch ray that hits it hits the button
    std::string buttonName;
    engine::Ref<engine::Camera> guiCam;  // the camera that shows the button
    TouchHandler OnTouchDown;            // a finger lands on the button
    TouchHandler OnTouchHold;            // every frame the holding finger moves or rests
    TouchHandler OnTouchUp;              // the holding finger lifts or is cancelled

    Button() = default;
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;
    ~Button();

    static engine::FieldTable Fields();
    // Registers this record (AddButton).
    void Init();
  };

  static inline std::vector<Button*> buttonList;                      // in registration order
  static inline std::vector<engine::Ref<engine::Camera>> cameraList;  // the buttons' cameras, first seen first

  // A record added twice is dispatched twice. A record without a camera adds none.
  static void AddButton(Button& button);
  // Removes the record's first listing, and its camera once no other listing shows through it (and any
  // camera destroyed since it was added).
  static void RemoveButton(Button& button);

  void Update() override;
  void OnDestroy() override;

 private:
  static void Claim(const engine::Touch& touch);
  static void Hold(const engine::Touch& touch);
  static void Release(const engine::Touch& touch);
};

}  // namespace fpskit
