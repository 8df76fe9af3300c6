// Paints the pictures of the local ad inventory: an icon and a 16:9 image for each of three made-up
// apps, and the small ad-choices logo. Usage: paint_ads [output folder, default assets/textures/ads]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PaintSupport.h"

namespace {

// Components run from 0 to 1. Paint scales them by 255 without clamping, so a painter must not
// return values outside that range.
struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  // Callers pass ramps that run past 1, such as v * 1.8 in Ferry, and rely on the clamp to hold
  // the end colour from there on.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
float Hash(int x, int y) { return static_cast<float>(paint::HashBits(x, y, 0) & 0xffff) / 65535.0f; }

// 1 inside a disc of radius r around (cx, cy), fading over one pixel at the edge.
float Disc(float x, float y, float cx, float cy, float r) {
  return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
}

// u, v in 0..1 from the top left; `aspect` = width / height.
using Painter = std::function<Rgb(float u, float v, float aspect, int px, int py)>;

Rgb Ferry(float u, float v, float aspect, int, int) {
  // Scaling u by the aspect puts x in units of the picture height, so shapes keep their
  // proportions in both the square icon and the wide image. Later layers overwrite earlier ones,
  // so the order of the statements is the depth order.
  const float x = u * aspect;
  Rgb c = Mix({0.98f, 0.72f, 0.45f}, {0.35f, 0.55f, 0.85f}, v * 1.8f);  // evening sky
  const float horizon = 0.58f;
  if (v > horizon) c = Mix({0.10f, 0.35f, 0.60f}, {0.04f, 0.16f, 0.32f}, (v - horizon) / (1 - horizon));
  c = Mix(c, {1.0f, 0.93f, 0.6f}, Disc(x, v, 0.72f * aspect, horizon - 0.02f, 0.1f));  // sun
  for (const float island : {0.18f, 0.92f})
    if (v > horizon - 0.08f && v < horizon && std::abs(x - island * aspect) < 0.14f - (horizon - v))
      c = {0.16f, 0.32f, 0.22f};
  const float boatX = 0.42f * aspect;
  // The hull narrows downward: its half-width falls from 0.2 at v = 0.62 to about 0.1 at v = 0.7.
  if (v > 0.62f && v < 0.7f && std::abs(x - boatX) < 0.2f - (v - 0.62f) * 1.2f) c = {0.92f, 0.30f, 0.22f};
  if (v > 0.52f && v < 0.62f && std::abs(x - boatX) < 0.09f) c = {0.97f, 0.96f, 0.92f};
  // Windows repeat every 1/40 of the height, and the first half of each period is lit.
  if (v > 0.55f && v < 0.58f && std::abs(x - boatX) < 0.07f && std::fmod(x * 40, 1.0f) < 0.5f) c = {1.0f, 0.85f, 0.3f};
  return c;
}

Rgb Orchard(float u, float v, float aspect, int, int) {
  const float x = u * aspect;
  Rgb c = Mix({0.62f, 0.84f, 0.95f}, {0.85f, 0.94f, 0.98f}, v * 2);
  if (v > 0.72f) c = Mix({0.45f, 0.70f, 0.30f}, {0.30f, 0.52f, 0.20f}, (v - 0.72f) / 0.28f);
  // A square icon gets round(1.5) = 2 trees and a 16:9 image round(2.67) = 3, spaced evenly by the
  // centres below.
  const int trees = std::max(1, static_cast<int>(std::round(aspect * 1.5f)));
  for (int i = 0; i < trees; ++i) {
    const float tx = (i + 0.5f) / trees * aspect;
    if (std::abs(x - tx) < 0.035f && v > 0.5f && v < 0.8f) c = {0.45f, 0.30f, 0.18f};
    c = Mix(c, {0.20f, 0.55f, 0.25f}, Disc(x, v, tx, 0.42f, 0.22f));
    for (int a = 0; a < 5; ++a) {
      // Adding the tree's index turns the ring of apples, so neighbouring trees do not look
      // identical.
      const float angle = a * 1.3f + i;
      c = Mix(c, {0.88f, 0.18f, 0.16f},
              Disc(x, v, tx + 0.13f * std::cos(angle), 0.42f + 0.12f * std::sin(angle), 0.035f));
    }
  }
  return c;
}

Rgb Sky(float u, float v, float aspect, int px, int py) {
  const float x = u * aspect;
  Rgb c = Mix({0.02f, 0.03f, 0.12f}, {0.10f, 0.12f, 0.32f}, v);
  // Uses pixel coordinates instead of u and v, so a background star is one pixel at either picture
  // size.
  if (Hash(px, py) > 0.996f) c = {0.9f, 0.92f, 1.0f};
  const float stars[5][2] = {{0.2f, 0.3f}, {0.38f, 0.22f}, {0.55f, 0.35f}, {0.7f, 0.25f}, {0.85f, 0.42f}};
  for (int i = 0; i < 5; ++i) {
    const float sx = stars[i][0] * aspect, sy = stars[i][1];
    if (i < 4) {
      const float ex = stars[i + 1][0] * aspect, ey = stars[i + 1][1];
      // Projects the point onto the line to the next star; the clamp ends the line at the two
      // stars. The last star has no successor, hence the i < 4 test.
      const float t = std::clamp(
          ((x - sx) * (ex - sx) + (v - sy) * (ey - sy)) / ((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy)), 0.0f, 1.0f);
      if (std::hypot(x - (sx + t * (ex - sx)), v - (sy + t * (ey - sy))) < 0.006f) c = Mix(c, {0.5f, 0.7f, 1.0f}, 0.7f);
    }
    c = Mix(c, {1.0f, 0.95f, 0.7f}, Disc(x, v, sx, sy, 0.022f));
  }
  // Drawn last so that the hills, whose edge waves between v = 0.75 and 0.85, cover anything
  // behind them.
  if (v > 0.8f - 0.05f * std::sin(x * 6)) c = {0.03f, 0.05f, 0.08f};  // hills
  return c;
}

// A rounded square with a play mark, like the small badge that leads to an ad's information.
Rgb AdChoices(float u, float v, float, int, int) {
  // The triangle's half-height shrinks from about 0.25 at u = 0.3 to zero at u = 0.75, so it
  // points right.
  const bool mark = u > 0.3f && u < 0.75f && std::abs(v - 0.5f) < (0.75f - u) * 0.55f;
  return mark ? Rgb{0.16f, 0.52f, 0.86f} : Rgb{0.97f, 0.97f, 0.97f};
}

bool Paint(const std::string& path, int width, int height, const Painter& painter, bool rounded) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  const float radius = 0.18f * std::min(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = painter((x + 0.5f) / width, (y + 0.5f) / height, static_cast<float>(width) / height, x, y);
      // The nearest point of a rectangle inset by the radius. With radius 23.04 in a 128 pixel
      // icon, the corner pixel is about 31.9 away and becomes clear, while the middle of an edge
      // is 22.54 away and stays opaque.
      const float cx = std::clamp(x + 0.5f, radius, width - radius), cy = std::clamp(y + 0.5f, radius, height - radius);
      const float alpha = rounded ? Disc(x + 0.5f, y + 0.5f, cx, cy, radius) : 1.0f;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  if (paint::WritePng(path, width, height, pixels)) return true;
  std::fprintf(stderr, "paint_ads: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/textures/ads";
  struct App {
    const char* name;
    Painter painter;
  };
  const App apps[] = {{"ferry", Ferry}, {"orchard", Orchard}, {"sky", Sky}};
  bool ok = Paint(folder + "/adchoices.png", 32, 32, AdChoices, true);
  for (const App& app : apps) {
    // The &= operator does not short-circuit, so one failed write still lets the remaining
    // pictures be painted, and the exit code reports it at the end.
    ok &= Paint(folder + "/icon_" + app.name + ".png", 128, 128, app.painter, true);
    ok &= Paint(folder + "/image_" + app.name + ".png", 640, 360, app.painter, false);
  }
  return ok ? 0 : 1;
}
