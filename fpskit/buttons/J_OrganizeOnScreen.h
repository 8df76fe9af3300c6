#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

namespace fpskit {

// Keeps its object at a fixed place of a camera's view, placed again whenever the screen size
// changes (and on the first frame).
class J_OrganizeOnScreen : public engine::Component {
 public:
  float xPercent = 0.0f, yPercent = 0.0f;  // of the viewport, 0 = left or bottom
  float length = 0.0f;                     // in front of the camera
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> tran;
  float scrnX = 0.0f, scrnY = 0.0f;  // the screen size at the last placement

  static engine::FieldTable Fields();

  void Awake() override;
  void Update() override;
};

}  // namespace fpskit
