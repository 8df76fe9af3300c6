// Paints the surfaces of the first-person arenas: floor tiles, wall blocks, the metal, wood and
// concrete of the targets, water, warning stripes, a crate face, the plain grid of the default
// material, and the bullet hole that shots leave (white where the surface's tint shows, clear
// outside it). Each picture is 128 pixels square; all but the hole repeat seamlessly. Usage: paint_arena [output
// folder, default assets/textures/arena]
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PaintSupport.h"

namespace {

using paint::Hash;
using paint::Mix;
using paint::Rgba;
using paint::Shade;

constexpr int kSize = 128;

float Noise(int x, int y, int cell, int seed) { return paint::WrappingNoise(x, y, cell, kSize, seed); }

// Per-pixel variation of up to ±amount around a colour.
Rgba Grain(Rgba base, int x, int y, int seed, int amount) {
  return Shade(base, static_cast<int>((Hash(x, y, seed) - 0.5f) * 2 * amount));
}

// A picture painted pixel by pixel: x right, y down from the top left.
using Painter = std::function<Rgba(int x, int y)>;

Rgba FloorTiles(int x, int y) {
  constexpr int kTile = 64;
  const int tx = x / kTile, ty = y / kTile, u = x % kTile, v = y % kTile;
  if (u < 2 || v < 2) return Grain({92, 90, 86}, x, y, 1, 6);  // grout
  const Rgba tone = (tx + ty) % 2 ? Rgba{176, 170, 158} : Rgba{150, 146, 138};
  Rgba c = Shade(tone, static_cast<int>((Noise(x, y, 16, 2) - 0.5f) * 18 + (Hash(tx, ty, 3) - 0.5f) * 10));
  if (u == 2 || v == 2) c = Shade(c, 16);                   // the lit bevel
  if (u == kTile - 1 || v == kTile - 1) c = Shade(c, -18);  // and the shaded one
  if (Hash(x, y, 4) > 0.985f) c = Shade(c, -30);
  return Grain(c, x, y, 5, 5);
}

Rgba WallBlocks(int x, int y) {
  constexpr int kWidth = 64, kHeight = 32;
  const int row = y / kHeight, shifted = x + (row % 2) * (kWidth / 2);
  const int column = shifted / kWidth % (kSize / kWidth), u = shifted % kWidth, v = y % kHeight;
  if (u < 2 || v < 2) return Grain({84, 82, 88}, x, y, 11, 5);  // mortar
  Rgba c = Shade({168, 162, 152}, static_cast<int>((Hash(column, row, 12) - 0.5f) * 22));
  c = Shade(c, static_cast<int>((Noise(x, y, 8, 13) - 0.5f) * 16));
  if (v == 2) c = Shade(c, 14);
  if (v == kHeight - 1) c = Shade(c, -16);
  if (Hash(x, y, 14) > 0.97f) c = Shade(c, -22);  // pores of the block
  return Grain(c, x, y, 15, 6);
}

Rgba Metal(int x, int y) {
  // Brushed along x: each row keeps its own brightness, broken up by a slow noise.
  const float streak = 0.6f * Hash(0, y, 21) + 0.4f * Noise(x, y, 32, 22);
  Rgba c = Shade({128, 138, 150}, static_cast<int>((streak - 0.5f) * 26));
  const int u = x % kSize, v = y % kSize;
  if (u < 2 || v < 2) return Shade(c, -48);  // seam between plates
  if (u == 2 || v == 2) c = Shade(c, 24);
  for (const int cx : {10, kSize - 10})
    for (const int cy : {10, kSize - 10}) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d < 4.0f)
        c = Shade({150, 158, 168}, static_cast<int>((cx - x + cy - y) * 6.0f));  // a rivet, lit from the top left
      else if (d < 5.0f)
        c = Shade(c, -30);
    }
  return Grain(c, x, y, 23, 4);
}

Rgba WoodPlanks(int x, int y) {
  constexpr int kPlank = 32;
  const int plank = x / kPlank, u = x % kPlank;
  if (u == 0) return {58, 38, 24, 255};  // the gap between planks
  const float warp = Noise(x, y, 16, 31 + plank) * 5.0f;
  const float rings = std::sin((u + warp) * 1.1f + plank * 2.3f) * 0.5f + 0.5f;
  Rgba c = Mix({168, 118, 70}, {124, 82, 46}, rings * 0.7f);
  c = Shade(c, static_cast<int>((Hash(plank, 0, 32) - 0.5f) * 26));
  if (u == 1) c = Shade(c, 18);
  if (u == kPlank - 1) c = Shade(c, -20);
  return Grain(c, x, y, 33, 5);
}

Rgba Concrete(int x, int y) {
  const float broad = Noise(x, y, 32, 41), fine = Noise(x, y, 8, 42);
  Rgba c = Shade({156, 156, 150}, static_cast<int>((broad - 0.5f) * 30 + (fine - 0.5f) * 14));
  if (Hash(x, y, 43) > 0.988f) c = Shade(c, -46);  // air pockets
  if (y % kSize < 1) c = Shade(c, -20);            // the formwork's seam
  return Grain(c, x, y, 44, 8);
}

Rgba Water(int x, int y) {
  const float a = Noise(x, y, 32, 51), b = Noise(x, y, 16, 52);
  const float ripple = 1.0f - std::min(1.0f, std::abs(a + b * 0.6f - 0.8f) * 8.0f);  // bright lines where they meet
  Rgba c = Mix({30, 96, 150, 150}, {52, 132, 176, 150}, a);
  return Mix(c, {170, 220, 240, 190}, ripple * 0.6f);
}

Rgba Stripes(int x, int y) {
  constexpr int kStripe = 16;
  const bool yellow = (x + y) / kStripe % 2 == 0;
  Rgba c = yellow ? Rgba{226, 178, 36} : Rgba{38, 38, 42};
  if (Noise(x, y, 8, 61) > 0.78f) c = Mix(c, {120, 116, 104}, 0.5f);  // worn
  return Grain(c, x, y, 62, 8);
}

Rgba CrateFace(int x, int y) {
  constexpr int kFrame = 14;
  const bool frame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
  const bool brace = std::abs(x - (kSize - 1 - y)) < kFrame / 2;
  const float grain = Noise(frame ? y : x, frame ? x : y, 16, 71);
  Rgba c = Mix({186, 138, 80}, {150, 104, 58}, grain);
  if (!frame && !brace) {
    c = Shade(c, -26);  // the boards sit behind the frame
    if ((y - kFrame) % 25 == 0) c = {70, 46, 28, 255};
  }
  if (frame || brace) {
    const bool edge = x == kFrame || y == kFrame || x == kSize - kFrame - 1 || y == kSize - kFrame - 1 ||
                      std::abs(x - (kSize - 1 - y)) == kFrame / 2 - 1;
    if (edge) c = Shade(c, -40);
  }
  for (const int cx : {kFrame / 2, kSize - kFrame / 2})
    for (const int cy : {kFrame / 2, kSize - kFrame / 2})
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < 2.5f) c = {90, 92, 96, 255};  // nails
  return Grain(c, x, y, 72, 6);
}

// One pale cell with a darker edge: a shape with the default material shows its faces and its size.
Rgba Grid(int x, int y) {
  const bool edge = x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3;
  return Grain(edge ? Rgba{150, 150, 156} : Rgba{214, 214, 218}, x, y, 81, 3);
}

// A ragged round hole: a dark core inside a torn rim, fading to clear. Its materials tint it per surface.
Rgba BulletHole(int x, int y) {
  constexpr float kCentre = kSize / 2.0f;
  const float angle = std::atan2(y + 0.5f - kCentre, x + 0.5f - kCentre);
  const float ragged = 1.0f + 0.12f * std::sin(angle * 7.0f) + 0.08f * (Noise(x, y, 8, 91) - 0.5f);
  const float r = std::hypot(x + 0.5f - kCentre, y + 0.5f - kCentre) / (kCentre * ragged);
  if (r < 0.28f) return Grain({24, 24, 26}, x, y, 92, 6);
  if (r < 0.5f) return Grain(Mix({70, 70, 72}, {150, 150, 150}, (r - 0.28f) / 0.22f), x, y, 93, 12);
  const int alpha = static_cast<int>(std::clamp((0.8f - r) / 0.3f, 0.0f, 1.0f) * 170.0f);
  return paint::WithAlpha(Grain({96, 96, 98}, x, y, 94, 10), alpha);
}

// An on-screen button's face: a white rounded panel with a brighter rim and soft edges, tinted by its
// materials, clear outside.
Rgba ButtonFace(int x, int y) {
  constexpr float kHalf = kSize / 2.0f, kCorner = kSize * 0.22f;
  const float px = std::abs(x + 0.5f - kHalf) - (kHalf - kCorner), py = std::abs(y + 0.5f - kHalf) - (kHalf - kCorner);
  const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - kCorner;
  const float edge = std::clamp(0.5f - outside, 0.0f, 1.0f);  // one pixel of smoothing
  const float rim = std::clamp(1.0f - std::abs(outside + 3.0f) / 2.5f, 0.0f, 1.0f);
  return {255, 255, 255, static_cast<int>(edge * (170.0f + 85.0f * rim))};
}

bool Paint(const std::string& path, const Painter& painter) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgba c = painter(x, y);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
      p[3] = static_cast<uint8_t>(c.a);
    }
  if (paint::WritePng(path, kSize, kSize, pixels)) return true;
  std::fprintf(stderr, "paint_arena: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/textures/arena";
  struct Output {
    const char* name;
    Painter painter;
  };
  const Output outputs[] = {{"Floor", FloorTiles},     {"Wall", WallBlocks},   {"Metal", Metal},
                            {"Wood", WoodPlanks},      {"Concrete", Concrete}, {"Water", Water},
                            {"Stripes", Stripes},      {"Crate", CrateFace},   {"Grid", Grid},
                            {"BulletHole", BulletHole}, {"Button", ButtonFace}};
  bool ok = true;
  for (const Output& output : outputs) ok &= Paint(folder + "/" + output.name + ".png", output.painter);
  return ok ? 0 : 1;
}
