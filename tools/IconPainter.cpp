// Paints the interface's small icons (the share button's picture) from distance fields, so the
// output is the same on every run. Usage: paint_icons [FOLDER], default assets/textures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PaintSupport.h"

namespace {

constexpr int kSize = 64;

struct Point {
  float x, y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float ToSegment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return Length(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Negative inside a square of half side `half` with corners rounded by `radius`, centred in the icon.
float ToRoundedSquare(Point p, float half, float radius) {
  const float c = kSize * 0.5f;
  const float qx = std::abs(p.x - c) - half + radius, qy = std::abs(p.y - c) - half + radius;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Three linked dots on a rounded blue square: the usual sign for handing something on.
std::vector<unsigned char> PaintShareIcon() {
  const Point dots[] = {{42.0f, 19.0f}, {21.0f, 32.0f}, {42.0f, 45.0f}};
  constexpr float kDot = 6.5f, kLink = 1.8f;
  std::vector<unsigned char> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Point p{x + 0.5f, y + 0.5f};
      const float plate = Coverage(ToRoundedSquare(p, 30.0f, 10.0f));
      float glyph =
          std::max(Coverage(ToSegment(p, dots[1], dots[0]) - kLink), Coverage(ToSegment(p, dots[1], dots[2]) - kLink));
      for (const Point& d : dots) glyph = std::max(glyph, Coverage(Length(p.x - d.x, p.y - d.y) - kDot));
      const float shade = 1.0f - 0.25f * y / kSize;  // lighter at the top
      const float base[3] = {38 * shade, 120 * shade, 200 * shade};
      unsigned char* out = &rgba[(y * kSize + x) * 4];
      for (int i = 0; i < 3; ++i) out[i] = static_cast<unsigned char>(std::lround(base[i] + (255 - base[i]) * glyph));
      out[3] = static_cast<unsigned char>(std::lround(255 * plate));
    }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = std::string(argc > 1 ? argv[1] : "assets/textures") + "/ShareIcon.png";
  const std::vector<unsigned char> icon = PaintShareIcon();
  if (!paint::WritePng(path, kSize, kSize, icon)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s\n", path.c_str());
  return 0;
}
