#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/Ray.h"

namespace engine {

// What a camera clears before it draws: colour and depth, depth only (to draw over the cameras
// before it), or nothing.
enum class ClearMode { Color, Depth, Nothing };

// A perspective view from its object's transform, looking along Forward() (+z). Cameras draw in
// order of `depth`, lowest first, each only the objects whose layer bit is in `cullingMask`.
// Screen points are pixels with the origin at the bottom left of the screen (see Screen).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float drawDistance = 0.0f;  // objects whose bounds lie wholly further from the eye are not drawn; 0: no limit
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearMode clearMode = ClearMode::Color;
  float depth = 0.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n
  bool main = false;                   // a candidate for Main()

  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  static FieldTable Fields();
  // The first live camera marked `main` (by the time it became live); null when there is none.
  static Camera* Main();
  // Every live camera, in the order they became live.
  static const std::vector<Camera*>& All();

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  float Aspect() const;
  // World to camera space: x right, y up, z forward, the camera at the origin.
  glm::mat4 ViewMatrix() const;
  // Camera space to GL clip space (the backend's convention: z into the screen, -1..1).
  glm::mat4 ProjectionMatrix() const;

  // From the near plane through the pixel.
  Ray ScreenPointToRay(const glm::vec2& pixel) const;
  // The world point at pixel (x, y) and distance z in front of the camera (along its forward).
  glm::vec3 ScreenPointToWorldPoint(const glm::vec3& point) const;
  // The pixel of a world point, and its distance in front of the camera as z (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::mat4 CameraToWorld() const;
  glm::vec2 HalfExtentAtUnitDistance() const;
};

}  // namespace engine
