// What the texture painters share: colours, a repeatable pixel hash, wrapping value noise and the
// PNG writer. Header-only: each painter is one small program.
#pragma once
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace paint {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

inline Rgba Shade(Rgba c, int delta) {
  const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  return {clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta), c.a};
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
  const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

inline Rgba WithAlpha(Rgba c, int a) { return {c.r, c.g, c.b, a}; }

// A repeatable hash of a pixel and a seed.
inline uint32_t HashBits(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The same in 0..1.
inline float Hash(int x, int y, int seed) {
  return static_cast<float>(HashBits(x, y, seed) & 0xffffff) / static_cast<float>(0x1000000);
}

// Smooth value noise on cells of `cell` pixels that repeats every `period` pixels (a multiple of
// `cell`), so a picture painted with it tiles seamlessly.
inline float WrappingNoise(int x, int y, int cell, int period, int seed) {
  const int cells = period / cell;
  const auto corner = [&](int cx, int cy) {
    return Hash((cx % cells + cells) % cells, (cy % cells + cells) % cells, seed);
  };
  const float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
  const int cx = x / cell, cy = y / cell;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = corner(cx, cy) + (corner(cx + 1, cy) - corner(cx, cy)) * sx;
  const float bottom = corner(cx, cy + 1) + (corner(cx + 1, cy + 1) - corner(cx, cy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// `rgba` holds width × height pixels of 4 bytes, rows from the top; false when the file cannot be written.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace paint
