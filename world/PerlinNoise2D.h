#pragma once
#include <cstdint>
#include <glm/vec2.hpp>

namespace world {

// A fractal sum of octaves of the engine's smooth 2D noise over a randomly shifted field.
class PerlinNoise2D {
 public:
  // Draws the field's random offset (x first) from the engine's global generator.
  explicit PerlinNoise2D(float scale);

  PerlinNoise2D& SetPersistence(float p) {
    persistence_ = p;
    return *this;
  }
  PerlinNoise2D& SetOctaves(int32_t n) {
    octaves_ = n;
    return *this;
  }

  // About 0..1 with one octave; 0 with no octaves.
  float Noise(float x, float y) const;

  float GetScale() const { return scale_; }
  const glm::vec2& GetOffset() const { return offset_; }

 private:
  float scale_;
  glm::vec2 offset_;
  float persistence_ = 0.5f;
  int32_t octaves_ = 5;
};

}  // namespace world
