/*
 * Holds a pair of 32-bit integers as a plain value with arithmetic, equality, component-wise
 * bounds, a hash and a text form. Sums, differences and the hash's shift go through the Wrapping
 * helpers, so large inputs wrap instead of overflowing. The std::hash specialisation at the end
 * forwards to GetHashCode and, with operator==, lets the type key unordered containers.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

#include "world/WrappingInt.h"

namespace world {

// A position in a horizontal grid or a noise-field offset; as a column index, y holds the world z.
struct Vector2i {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Vector2i() = default;
  constexpr Vector2i(int32_t x, int32_t y) : x(x), y(y) {}

  // Only declared here, since the class is still incomplete inside its own body; the constexpr
  // definitions follow it.
  static const Vector2i zero;
  static const Vector2i one;
  static const Vector2i up;
  static const Vector2i down;
  static const Vector2i left;
  static const Vector2i right;

  // Works on each axis separately, so the result may equal neither input: (1, 5) and (3, 2) give
  // (1, 2).
  static constexpr Vector2i Min(const Vector2i& a, const Vector2i& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
  }
  static constexpr Vector2i Max(const Vector2i& a, const Vector2i& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // Equal vectors hash alike, but different ones may too: (5, 0) and (1, 1) both give 5, since 1 ^
  // 4 is 5.
  constexpr int32_t GetHashCode() const { return x ^ WrappingShiftLeft(y, 2); }

  // True only for another Vector2i with the same components.
  template <class T>
  constexpr bool Equals(const T& other) const {
    if constexpr (std::is_same_v<T, Vector2i>) {
      return *this == other;
    } else {
      return false;
    }
  }

  std::string ToString() const { return "Vector2i(" + std::to_string(x) + " " + std::to_string(y) + ")"; }

  friend constexpr bool operator==(const Vector2i& a, const Vector2i& b) = default;
  friend constexpr Vector2i operator+(const Vector2i& a, const Vector2i& b) {
    return {WrappingAdd(a.x, b.x), WrappingAdd(a.y, b.y)};
  }
  friend constexpr Vector2i operator-(const Vector2i& a, const Vector2i& b) {
    return {WrappingSub(a.x, b.x), WrappingSub(a.y, b.y)};
  }
  friend std::ostream& operator<<(std::ostream& out, const Vector2i& v) { return out << v.ToString(); }
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};

}  // namespace world

template <>
struct std::hash<world::Vector2i> {
  size_t operator()(const world::Vector2i& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
