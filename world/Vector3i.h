/*
 * Holds three 32-bit integers as a plain value for block, chunk and local coordinates. Arithmetic
 * and squared distances wrap at 32 bits, while conversion to glm::vec3 goes to floating point. The
 * named unit steps feed the directions array, which neighbour walks such as the leaf fill in
 * TreeGenerator iterate. Equality and the std::hash specialisation together let positions key
 * unordered containers.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <type_traits>

#include "world/WrappingInt.h"

namespace world {

// An integer block, chunk or local position, or a unit step between cells.
struct Vector3i {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  constexpr Vector3i() = default;
  constexpr Vector3i(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
  constexpr Vector3i(int32_t x, int32_t y) : x(x), y(y), z(0) {}

  static const Vector3i zero;
  static const Vector3i one;
  static const Vector3i forward;
  static const Vector3i back;
  static const Vector3i up;
  static const Vector3i down;
  static const Vector3i left;
  static const Vector3i right;
  // The six unit steps in the order light propagation visits neighbours: left, right, back, forward, down, up.
  static const std::array<Vector3i, 6> directions;

  // The result is a true distance only while the sum stays below 2^31: an offset of 46341 on one
  // axis already squares to 2147488281 and wraps negative.
  static constexpr int32_t DistanceSquared(const Vector3i& a, const Vector3i& b) {
    const int32_t dx = WrappingSub(a.x, b.x);
    const int32_t dy = WrappingSub(a.y, b.y);
    const int32_t dz = WrappingSub(a.z, b.z);
    return WrappingAdd(WrappingAdd(WrappingMul(dx, dx), WrappingMul(dy, dy)), WrappingMul(dz, dz));
  }
  constexpr int32_t DistanceSquared(const Vector3i& v) const { return DistanceSquared(*this, v); }

  static constexpr Vector3i Min(const Vector3i& a, const Vector3i& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static constexpr Vector3i Max(const Vector3i& a, const Vector3i& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }

  // The shift drops the two low bits of z, so cells that differ only by z 0 to 3 share a hash and
  // operator== must tell them apart. (1, 2, 8) gives 1 ^ 8 ^ 2 = 11.
  constexpr int32_t GetHashCode() const { return x ^ WrappingShiftLeft(y, 2) ^ (z >> 2); }

  // True only for another Vector3i with the same components.
  template <class T>
  constexpr bool Equals(const T& other) const {
    if constexpr (std::is_same_v<T, Vector3i>) {
      return *this == other;
    } else {
      return false;
    }
  }

  std::string ToString() const {
    return "Vector3i(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
  }

  // Implicit, so a position can be passed where a glm::vec3 is expected. Components beyond 2^24 in
  // magnitude may be rounded, as a float cannot hold every integer there.
  constexpr operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  friend constexpr bool operator==(const Vector3i& a, const Vector3i& b) = default;
  friend constexpr Vector3i operator+(const Vector3i& a, const Vector3i& b) {
    return {WrappingAdd(a.x, b.x), WrappingAdd(a.y, b.y), WrappingAdd(a.z, b.z)};
  }
  friend constexpr Vector3i operator-(const Vector3i& a, const Vector3i& b) {
    return {WrappingSub(a.x, b.x), WrappingSub(a.y, b.y), WrappingSub(a.z, b.z)};
  }
  friend std::ostream& operator<<(std::ostream& out, const Vector3i& v) { return out << v.ToString(); }
};

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
// Must follow the unit constants, whose values its constant initialiser copies. Opposite steps sit
// side by side, so index i ^ 1 is the reverse of index i.
inline constexpr std::array<Vector3i, 6> Vector3i::directions{Vector3i::left,    Vector3i::right, Vector3i::back,
                                                              Vector3i::forward, Vector3i::down,  Vector3i::up};

}  // namespace world

template <>
struct std::hash<world::Vector3i> {
  // A negative hash converts to a large size_t by modular arithmetic, which is well defined.
  size_t operator()(const world::Vector3i& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
