#include "fpskit/core/FPS_Input.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fpskit/core/TouchDispatch.h"

namespace fpskit {

FPS_Input::Button::~Button() {
  while (std::ranges::find(buttonList, this) != buttonList.end()) RemoveButton(*this);
}

engine::FieldTable FPS_Input::Button::Fields() {
  return engine::FieldTable()
      .Add("collider", &Button::collider)
      .Add("buttonName", &Button::buttonName)
      .Add("guiCam", &Button::guiCam);
}

void FPS_Input::Button::Init() { AddButton(*this); }

void FPS_Input::AddButton(Button& button) {
  buttonList.push_back(&button);
  if (button.guiCam && std::ranges::find(cameraList, button.guiCam) == cameraList.end())
    cameraList.push_back(button.guiCam);
}

void FPS_Input::RemoveButton(Button& button) {
  const auto listing = std::ranges::find(buttonList, &button);
  if (listing == buttonList.end()) return;
  if (button.guiCam) {
    const auto sharing = std::ranges::count_if(buttonList, [&](const Button* b) { return b->guiCam == button.guiCam; });
    if (sharing == 1) std::erase(cameraList, button.guiCam);
  }
  std::erase_if(cameraList, [](const engine::Ref<engine::Camera>& camera) { return !camera; });  // destroyed since
  buttonList.erase(listing);
}

// Lists are walked by index, as handlers may register or unregister buttons while they run.
void FPS_Input::Update() { DispatchTouches(Claim, Hold, Release); }

void FPS_Input::OnDestroy() {
  buttonList.clear();
  cameraList.clear();
}

// A button seen through several cameras is claimed by the first ray that hits it; a down handler
// that is missing or throws leaves the button free.
void FPS_Input::Claim(const engine::Touch& touch) {
  for (size_t r = 0; r < cameraList.size(); ++r) {
    const engine::Camera* camera = cameraList[r].Get();
    if (!camera) continue;
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), camera->farClip,
                                              engine::kDefaultRaycastLayers, true);  // triggers make buttons too
    if (!hit) continue;
    for (size_t x = 0; x < buttonList.size(); ++x) {
      Button& button = *buttonList[x];
      if (button.fingerId != kNoFinger || button.collider != hit->collider || !button.OnTouchDown) continue;
      try {
        button.OnTouchDown(touch);
        button.fingerId = touch.fingerId;
      } catch (...) {
      }
    }
  }
}

void FPS_Input::Hold(const engine::Touch& touch) {
  for (size_t x = 0; x < buttonList.size(); ++x) {
    Button& button = *buttonList[x];
    if (button.fingerId != touch.fingerId || !button.OnTouchHold) continue;
    try {
      button.OnTouchHold(touch);
    } catch (...) {
    }
  }
}

// The up handler already sees the button free.
void FPS_Input::Release(const engine::Touch& touch) {
  for (size_t x = 0; x < buttonList.size(); ++x) {
    Button& button = *buttonList[x];
    if (button.fingerId != touch.fingerId) continue;
    button.fingerId = kNoFinger;
    if (!button.OnTouchUp) continue;
    try {
      button.OnTouchUp(touch);
    } catch (...) {
    }
  }
}

}  // namespace fpskit
