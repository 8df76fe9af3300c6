/*
 * Shoots the shipped bullet at three plates of different surfaces and judges the result from
 * rendered frames. The bullets come from the two-type pool and their impact effects from the
 * transform pool, where the test looks them up by name. One frame is captured while the bursts are
 * still active and another after they have gone back, when only the marks are left to measure.
 * Brightness is compared within one plate, so the plates' own colours and the lighting need no
 * fixed values.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/fx/FxRegistration.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GfxRegistration.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsRegistration.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/pool/S_ObjectSpawner.h"
#include "fpskit/weapons/M_GenericBullet.h"
#include "support/GlFixture.h"

namespace {
using BulletPool = fpskit::S_ObjectSpawner<engine::Transform, fpskit::M_GenericBullet>;
using TransformPool = fpskit::S_ObjectSpawner<engine::Transform>;

// Three target plates of the arena's materials, lit, with the shipped bullet as a template.
constexpr const char* kScene = R"({"ambientLight": [0.45, 0.45, 0.5, 1], "objects": [
  {"name": "Sun", "rotation": [35, -30, 0], "components": [{"type": "Light", "intensity": 0.8}]},
  {"name": "Camera", "position": [0, 0, -2.2], "components": [{"type": "Camera", "main": true, "fieldOfView": 45,
   "nearClip": 0.1, "clearColor": [0.2, 0.22, 0.26, 1]}]},
  {"name": "Metal", "primitive": "Cube", "position": [-1.0, 0, 0], "scale": [0.9, 0.9, 0.12],
   "components": [{"type": "MeshRenderer", "materials": ["materials/ArenaMetal.json"]}, {"type": "M_Surface", "surfaceProp": "Metal"}]},
  {"name": "Wood", "primitive": "Cube", "position": [0, 0, 0], "scale": [0.9, 0.9, 0.12],
   "components": [{"type": "MeshRenderer", "materials": ["materials/ArenaWood.json"]}, {"type": "M_Surface", "surfaceProp": "Wood"}]},
  {"name": "Concrete", "primitive": "Cube", "position": [1.0, 0, 0], "scale": [0.9, 0.9, 0.12],
   "components": [{"type": "MeshRenderer", "materials": ["materials/ArenaConcretePlate.json"]}, {"type": "M_Surface", "surfaceProp": "Rock"}]},
  {"name": "Bullet", "prefab": "prefabs/Bullet.json"}
]})";

class ImpactGlTest : public testing_support::GlFixture {
 protected:
  ImpactGlTest() : GlFixture({480, 200}) {}
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base SetUp returns only from that method, so this one has to stop by itself
    // before it touches the engine.
    if (IsSkipped()) return;
    engine::RegisterGfxComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterFxComponents();
    engine::RegisterAudioComponents();
    fpskit::RegisterFpsKitComponents();
    // The pools are static and shared by the whole test program, so they are emptied before the
    // test as well as after it.
    BulletPool::ClearOutDictionary();
    TransformPool::ClearOutDictionary();
    // The bullets find the plates by a physics ray, so without this module no shot would land.
    Engine().AddModule(std::make_unique<engine::PhysicsModule>());
  }
  void TearDown() override {
    BulletPool::ClearOutDictionary();
    TransformPool::ClearOutDictionary();
    GlFixture::TearDown();
  }
  static float Brightness(const Image& image, glm::vec2 pixel) {
    // The row is counted from the opposite edge: in a frame 200 high, y = 0 reads row 199. The
    // pixel must lie inside the image.
    const unsigned char* p = image.At(static_cast<int>(pixel.x), image.height - 1 - static_cast<int>(pixel.y));
    return (p[0] + p[1] + p[2]) / 3.0f;
  }
};

// A shot at each plate leaves its surface's burst and a dark hole on it; the frames are kept as
// impacts.png and impact-marks.png in the test folder to look at.
TEST_F(ImpactGlTest, AShotLeavesABurstAndAMarkOnEachPlate) {
  // Capturing starts before the scene loads, so an error from a material or prefab also fails the
  // check for zero errors below.
  engine::LogCapture log;
  ASSERT_TRUE(engine::LoadSceneText(kScene, "impacts", Engine().ActiveScene()));
  Step();
  engine::Transform& bullet = Engine().ActiveScene().Find("Bullet")->transform();
  // All at z = -0.06, the face towards the camera: the plates are 0.12 thick and centred on z = 0.
  const glm::vec3 holes[] = {{-1.1f, 0.15f, -0.06f}, {-0.1f, -0.1f, -0.06f}, {0.95f, 0.12f, -0.06f}};
  for (const glm::vec3& hole : holes) {
    // Each bullet starts 2 in front of its hole, at z = -2.06. The quaternion has w first, so this
    // is no rotation and the bullet looks along +z, straight at the plate.
    engine::Transform* copy = BulletPool::SpawnObject(bullet, hole - glm::vec3(0, 0, 2), glm::quat(1, 0, 0, 0));
    BulletPool::GetSavedComp(*copy)->Shoot();
  }
  // Long enough for the effects to have been spawned, short enough that they are still playing.
  Step(5);
  ASSERT_GT(CaptureFrame("impacts").width, 0);
  for (const char* effect : {"Impact Metal", "Impact Wood", "Impact Concrete"}) {
    ASSERT_TRUE(TransformPool::spawnedObjs.contains(effect)) << effect;
    EXPECT_TRUE(TransformPool::spawnedObjs.at(effect).aList[0]->gameObject().ActiveSelf())
        << effect << " still bursting";
  }

  Step(60);  // the bursts have gone, the marks stay
  const Image image = CaptureFrame("impact-marks");
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  const engine::Camera& camera = *engine::Camera::Main();
  for (const glm::vec3& hole : holes) {
    SCOPED_TRACE(hole.x);
    const glm::vec2 at = camera.WorldToScreenPoint(hole);
    // A quarter below the hole is still on the same plate, which reaches from -0.45 to 0.45: the
    // lowest hole, at -0.1, is compared with -0.35.
    const glm::vec2 beside = camera.WorldToScreenPoint(hole + glm::vec3(0, -0.25f, 0));
    EXPECT_LT(Brightness(image, at), Brightness(image, beside) * 0.6f) << "a dark hole on the plate";
  }
  // A finished effect stays in the pool's list and is only made inactive, so the first copy can
  // still be looked up here.
  for (const char* effect : {"Impact Metal", "Impact Wood", "Impact Concrete"})
    EXPECT_FALSE(TransformPool::spawnedObjs.at(effect).aList[0]->gameObject().ActiveSelf())
        << effect << " back in its pool";
}

}  // namespace
