#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TypeRegistry.h"
#include "fpskit/FpsKitRegistration.h"
#include "fpskit/weapons/O_AnimationObj.h"
#include "fpskit/weapons/O_Spring.h"
#include "fpskit/weapons/O_WeaponAnimation.h"
#include "support/EngineFixture.h"

namespace weapons_test {

// Owns the weapon's plain objects as a gun does: initialised at creation, listening while it is
// enabled, the spring fixed every frame.
class WeaponRig : public engine::Component {
 public:
  fpskit::O_AnimationObj animationObj;
  fpskit::O_Spring::SimpleSpring spring;
  fpskit::O_WeaponAnimation weaponAnimation;

  static engine::FieldTable Fields() {
    return engine::FieldTable()
        .Add("animationObj", &WeaponRig::animationObj)
        .Add("spring", &WeaponRig::spring)
        .Add("weaponAnimation", &WeaponRig::weaponAnimation);
  }
  void Awake() override {
    animationObj.Init();
    spring.Init();
    weaponAnimation.Init();
  }
  void OnEnable() override {
    animationObj.Enable();
    spring.Enable();
    weaponAnimation.Enable();
  }
  void OnDisable() override {
    animationObj.Disable();
    spring.Disable();
    weaponAnimation.Disable();
  }
  void Update() override { spring.FixPosition(); }
};

// A scene "First" holding a rig from a scene file, with clips written as asset files: each clip
// "<name>" slides the object "Gun/Model" along x from 0 to 1 over its length.
class WeaponRigFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAnimComponents();
    fpskit::RegisterFpsKitComponents();
    engine::ComponentTypes::Register<WeaponRig>("WeaponRig");
  }

  void WriteClip(const std::string& name, float length, bool loop = false) {
    WriteAsset("clips/" + name + ".json", engine::Cat(R"({"name": ")", name, R"(", "wrap": ")", loop ? "loop" : "once",
                                                      R"(", "tracks": [{"path": "Model", "position": [[0, 0, 0, 0], [)",
                                                      length, R"(, 1, 0, 0]]}]})"));
  }

  // Loads a scene of the objects "Gun" (an Animation, with the child "Model"), "Weapon" (a second
  // Animation), "Holder" at (0, 1, 2) with the children "Sway" and "Target/Anchor", all at its
  // origin, and "Rig" with `rigFields` (and a spring of Sway toward Anchor unless they give one).
  bool LoadRig(std::string rigFields) {
    if (rigFields.find("\"spring\"") == std::string::npos)
      rigFields += R"(, "spring": {"trans": "Holder/Sway", "targetTrans": "Holder/Target/Anchor"})";
    WriteAsset("scenes/First.json", R"({"objects": [
      {"name": "Gun", "components": [{"type": "Animation"}], "children": [{"name": "Model"}]},
      {"name": "Weapon", "components": [{"type": "Animation"}], "children": [{"name": "Model"}]},
      {"name": "Holder", "position": [0, 1, 2], "children": [
        {"name": "Sway"}, {"name": "Target", "children": [{"name": "Anchor"}]}]},
      {"name": "Rig", "components": [{"type": "WeaponRig", )" +
                                        rigFields + R"(}]}]})");
    if (!Engine().LoadSceneNow("First")) return false;
    rig_ = Object("Rig").GetComponent<WeaponRig>();
    return rig_ != nullptr;
  }

  engine::GameObject& Object(const std::string& path) { return *Engine().ActiveScene().Find(path); }
  engine::Animation& Anim(const std::string& object = "Gun") {
    return *Object(object).GetComponent<engine::Animation>();
  }
  // The clip's state on the animation, which must hold it.
  const engine::AnimationState& State(const std::string& clip, const std::string& object = "Gun") {
    const engine::AnimationState* state = Anim(object).State(clip);
    EXPECT_NE(state, nullptr) << clip;
    static const engine::AnimationState none;
    return state ? *state : none;
  }
  bool Playing(const std::string& clip, const std::string& object = "Gun") { return Anim(object).IsPlaying(clip); }
  WeaponRig& Rig() const { return *rig_; }

 private:
  WeaponRig* rig_ = nullptr;
};

}  // namespace weapons_test
