#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "blocks/BlockSetHolder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace blocks {
class Block;
}
namespace engine {
class Camera;
class Material;
}  // namespace engine
namespace world {
class Map;
}

namespace game {

// What lies between the eye and the world, for the camera on the same object. Above water the sky
// (the camera's clear colour) and the haze of the distance (the fog of the map's block materials) dim
// with the scene's ambient level, the sun slider's value. With the eye in a liquid, both take the
// liquid's colour lit by the light at the eye, and the haze closes in; deep down, where the light maps
// hold no more sunlight than a cave, the water itself still glows faintly in daylight. The haze above water
// and the camera's far plane reach as far as the materials and the camera say at the default view distance,
// and further in proportion to the streaming's view distance; nothing past the haze's end is drawn. Set every
// frame; the materials and the camera get their own values back when this stops.
class Atmosphere : public engine::Component, public blocks::BlockSetHolder {
 public:
  struct Haze {
    glm::vec3 color{0.0f};
    float start = 0.0f;  // distance from the eye where the fog begins; below 0 it already tints at the eye
    float end = 0.0f;    // where it hides everything
  };
  static constexpr float kWaterFogStart = -4.0f;
  static constexpr float kWaterFogEnd = 14.0f;
  static constexpr float kDeepWaterGlow = 0.5f;  // of the ambient level

  // The view distance over the default one.
  static float ViewScale();

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // The map's set; a reload forgets the liquid's colour, whose tile may have changed.
  const blocks::BlockSet* HeldBlockSet() const override;
  void SwapBlockSet(const blocks::BlockSet& /*old*/, const std::shared_ptr<blocks::BlockSet>& /*fresh*/) override {
    tinted_ = nullptr;
  }

 private:
  struct OwnFog {
    std::shared_ptr<engine::Material> material;
    Haze haze;
  };
  const Haze& OwnHaze(const std::shared_ptr<engine::Material>& material);
  glm::vec3 Tint(const blocks::Block& liquid);

  engine::Ref<engine::Camera> camera_;
  engine::Ref<world::Map> map_;
  glm::vec3 sky_{0.0f};  // the camera's clear colour in full sun
  float farClip_ = 0.0f;  // the camera's own, at the default view distance
  std::vector<OwnFog> own_;
  const blocks::Block* tinted_ = nullptr;
  glm::vec3 tint_{0.0f};
};

}  // namespace game
