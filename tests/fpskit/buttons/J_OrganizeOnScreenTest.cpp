#include "fpskit/buttons/J_OrganizeOnScreen.h"

#include <gtest/gtest.h>

#include "ButtonFixture.h"

namespace {
using button_test::ExpectNear;
using fpskit::J_OrganizeOnScreen;

class J_OrganizeOnScreenTest : public button_test::ButtonFixture {
 protected:
  J_OrganizeOnScreen& Organizer(engine::Camera* camera) {
    engine::GameObject& object = engine::GameObject::Create("Corner");
    object.SetActive(false);
    auto& organizer = object.AddComponent<J_OrganizeOnScreen>();
    organizer.xPercent = 0.9f;
    organizer.yPercent = 0.1f;
    organizer.length = 5;
    organizer.cam = camera;
    object.SetActive(true);
    return organizer;
  }
  // Where the object shows on the screen, and how far in front of the camera.
  glm::vec3 OnScreen(const J_OrganizeOnScreen& o) const { return guiCam_->WorldToScreenPoint(o.tran->Position()); }
};

// Placed on the first frame and again when the screen turns, near the bottom-right corner each time.
TEST_F(J_OrganizeOnScreenTest, StaysNearTheBottomRightCornerWhenTheScreenTurns) {
  const J_OrganizeOnScreen& corner = Organizer(guiCam_);
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
    engine::Screen::SetSize(screen);
    Step();
    ExpectNear(OnScreen(corner), {0.9f * screen.x, 0.1f * screen.y, 5}, 0.05f);
    EXPECT_EQ(corner.scrnX, screen.x);
    EXPECT_EQ(corner.scrnY, screen.y);
  }
}

// Placed once per screen size: moved by someone else, it stays moved until the size changes.
TEST_F(J_OrganizeOnScreenTest, KeepsItsPlaceUntilTheScreenSizeChanges) {
  const J_OrganizeOnScreen& corner = Organizer(guiCam_);
  Step();
  corner.tran->SetPosition({3, 3, 3});
  Step();
  ExpectNear(corner.tran->Position(), {3, 3, 3});
  const J_OrganizeOnScreen& uncamera = Organizer(nullptr);
  engine::Screen::SetSize({800, 600});
  Step();
  ExpectNear(uncamera.tran->Position(), {0, 0, 0});
  EXPECT_EQ(uncamera.scrnX, 0.0f);
  ExpectNear(OnScreen(corner), {720, 60, 5}, 0.05f);
}

}  // namespace
