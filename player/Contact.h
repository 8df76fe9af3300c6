#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace player {

// One overlap between the body and a block: `a` lies on or in the block, `b` is the point it is
// measured from (a sphere centre, or in a resolved contact the sphere's deepest point).
struct Contact {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};

  constexpr Contact() = default;
  constexpr Contact(const glm::vec3& a, const glm::vec3& b) : a(a), b(b) {}

  glm::vec3 Delta() const { return a - b; }
  float SqrDistance() const { return glm::dot(Delta(), Delta()); }
  // Delta with unit length; zero when it is too short to have a direction.
  glm::vec3 Direction() const { return Normalized(Delta()); }

  // Divides by the length when it exceeds 0.00001, else gives the zero vector.
  static glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
  }
};

}  // namespace player
