#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// An 8-bit-per-channel RGBA colour: a quarter of the bytes of a glm::vec4 to build and upload.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  // Channels in [0, 1], clamped.
  static Color32 FromVec4(const glm::vec4& c) {
    const glm::vec4 s = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b), static_cast<uint8_t>(s.a)};
  }
  glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a) / 255.0f; }
  bool operator==(const Color32&) const = default;
};

}  // namespace engine
