#pragma once
#include <glm/glm.hpp>

namespace engine {

// A rectangle in GUI pixels: origin at the top left, y down.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 Position() const { return {x, y}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and top edges inside, right and bottom edges outside.
  bool Contains(glm::vec2 point) const { return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
