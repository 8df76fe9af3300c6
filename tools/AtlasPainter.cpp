// Paints the block atlases of the shipped block sets as procedural pixel art: 16-pixel tiles on
// an 8 x 8 grid, tile 0 at the bottom left (the atlas convention), one opaque and one alpha
// atlas per set.  Usage: paint_atlases [output folder, default assets/textures]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PaintSupport.h"

namespace {

// Each painter takes an Atlas::Tile, a light handle onto one 16-pixel square of an Atlas, and a
// Theme holding the set's colours and seed. It works out each pixel from coordinates and seeded
// hashes, so a run depends on no random state. Base textures usually come from Fill, and details
// are then set on top, so the order of steps within a painter decides what shows. The set
// functions pair painters with tile numbers and return finished atlases, which main writes out one
// by one.
constexpr int kTile = 16;
constexpr int kGrid = 8;
constexpr int kSize = kTile * kGrid;

using paint::Hash;
using paint::Mix;
using paint::Rgba;
using paint::Shade;
using paint::WithAlpha;

// Value noise that wraps every 16 pixels, so tiles repeat seamlessly.
float TileNoise(int x, int y, int cell, int seed) { return paint::WrappingNoise(x, y, cell, kTile, seed); }

// Owns the pixels as rows of four bytes in r, g, b, a order, with row 0 at the top of the image.
// Painters reach them through Tile handles.
class Atlas {
 public:
  // Starting from zero leaves a tile that no painter touches fully transparent black.
  Atlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {}

  // One tile to paint, in its own pixels: x right, y down from the tile's top-left corner.
  class Tile {
   public:
    // Tile numbers count upwards from the bottom row while pixel rows count downwards, hence the
    // flip. Tile 9 is column 1 of the second row up: left = 16, top = (8 - 1 - 1) * 16 = 96.
    Tile(Atlas& atlas, int index)
        : atlas_(atlas), left_(index % kGrid * kTile), top_((kGrid - 1 - index / kGrid) * kTile) {}
    void Set(int x, int y, Rgba c) {
      // Clipping here lets painters draw shapes that overhang the tile without spilling into a
      // neighbouring one.
      if (x < 0 || y < 0 || x >= kTile || y >= kTile) return;
      uint8_t* p = &atlas_.pixels_[(static_cast<size_t>(top_ + y) * kSize + left_ + x) * 4];
      // The casts don't clamp, so a channel outside 0 to 255 would wrap round. Painters that do
      // their own arithmetic on a channel must keep it in range.
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
      p[3] = static_cast<uint8_t>(c.a);
    }
    Rgba Get(int x, int y) const {
      const uint8_t* p = &atlas_.pixels_[(static_cast<size_t>(top_ + y) * kSize + left_ + x) * 4];
      return {p[0], p[1], p[2], p[3]};
    }
    // Visits pixels row by row from the top and overwrites the whole tile, so it has to come
    // before any details added with Set.
    void Fill(const std::function<Rgba(int, int)>& paint) {
      for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) Set(x, y, paint(x, y));
    }

   private:
    // A reference, so copies of a Tile paint the same pixels, and a Tile must not outlive its
    // Atlas.
    Atlas& atlas_;
    int left_, top_;
  };

  // Indices run from 0 to 63 on the 8 x 8 grid; nothing here checks them.
  Tile At(int index) { return Tile(*this, index); }
  bool Write(const std::string& path) const { return paint::WritePng(path, kSize, kSize, pixels_); }

 private:
  std::vector<uint8_t> pixels_;
};

using Tile = Atlas::Tile;

// The colours that tell one set from another.
struct Theme {
  // The first two themes fill these by position, so their values must follow this order. A colour
  // inserted in the middle would shift the later ones without an error as long as the types still
  // fit.
  Rgba dirt{}, grass{}, stone{}, sand{}, snow{}, bark{}, wood{}, leaves{}, water{}, ice{}, petal{}, petalCentre{},
      cap{}, capSpot{}, brick{};
  bool snowyGrass = false;  // snow lies on the grass and the leaves
  // Painters add their own offsets to this, so two sets sharing a painter get different patterns
  // and the effects within one tile don't line up.
  int seed = 0;
};

const Theme kTemperate{{134, 96, 67},
                       {96, 158, 54},
                       {128, 128, 128},
                       {219, 206, 160},
                       {240, 246, 252},
                       {104, 80, 50},
                       {182, 146, 94},
                       {58, 132, 40},
                       {46, 98, 206, 170},
                       {150, 196, 240, 190},
                       {220, 40, 50},
                       {250, 210, 60},
                       {200, 40, 36},
                       {246, 240, 230},
                       {150, 70, 52},
                       false,
                       1};
const Theme kWinter{{112, 84, 62},
                    {70, 120, 70},
                    {118, 124, 136},
                    {200, 196, 184},
                    {242, 247, 255},
                    {70, 52, 38},
                    {160, 128, 88},
                    {34, 84, 62},
                    {30, 70, 150, 180},
                    {176, 214, 246, 200},
                    {236, 240, 255},
                    {140, 200, 90},
                    {140, 90, 56},
                    {220, 200, 170},
                    {120, 64, 56},
                    true,
                    2};

// Per-pixel variation around a base colour.
Rgba Grain(Rgba base, int x, int y, int seed, int amount) {
  // A hash of 0.5 leaves the base as it is. With amount 8, a hash of 0.75 gives 0.25 * 2 * 8 = +4.
  return Shade(base, static_cast<int>((Hash(x, y, seed) - 0.5f) * 2 * amount));
}

void PaintDirt(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    const float n = TileNoise(x, y, 4, th.seed + 10);
    // Two scales add up: smooth blotches four pixels across from the noise, then fine grain on
    // each pixel.
    Rgba c = Grain(Shade(th.dirt, static_cast<int>((n - 0.5f) * 24)), x, y, th.seed + 11, 8);
    // One hash decides both kinds of speck, so a pixel can't be dark and pale at once. Specks
    // start again from the plain dirt colour and ignore the blotches beneath.
    const float s = Hash(x, y, th.seed + 12);
    if (s > 0.93f)
      c = Shade(th.dirt, -44);  // dark specks
    else if (s < 0.04f)
      c = Shade(th.dirt, 34);  // pale pebbles
    return c;
  });
}

void PaintGrassTop(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // Blades: short vertical streaks of lighter and darker green.
    const float blade = Hash(x, y / 3 + (x * 7 % 3), th.seed + 20);
    // Dividing y by 3 above gives three rows of a column the same hash, which makes a streak three
    // pixels tall. Row 15 starts a new streak that the tile's edge cuts to one pixel.
    Rgba c = Grain(th.grass, x, y, th.seed + 21, 6);
    if (blade > 0.75f)
      c = Shade(th.grass, 22);
    else if (blade < 0.22f)
      c = Shade(th.grass, -20);
    if (Hash(x, y, th.seed + 22) > 0.96f) c = Shade(th.grass, 40);  // sunlit tips
    if (th.snowyGrass) {
      // Mostly smooth noise with some per-pixel hash, so the snow lies in patches with ragged
      // edges. Values from 0.28 to 0.34 form a half-mixed fringe, and lower ones leave the grass,
      // tips included, as painted.
      const float n = TileNoise(x, y, 4, th.seed + 23) * 0.7f + Hash(x, y, th.seed + 25) * 0.3f;
      if (n > 0.34f)
        c = Grain(th.snow, x, y, th.seed + 24, 5);  // snow with tufts poking through
      else if (n > 0.28f)
        c = Mix(c, th.snow, 0.5f);
    }
    return c;
  });
}

void PaintGrassSide(Tile t, const Theme& th) {
  // The dirt goes down first because the cover below only overwrites the upper rows of each
  // column.
  PaintDirt(t, th);
  const Rgba cover = th.snowyGrass ? th.snow : th.grass;
  for (int x = 0; x < kTile; ++x) {
    // Each column hangs to its own depth. A first hash of 0.9 gives 3 + 2 = 5 rows, and a second
    // hash above 0.8 makes that 7.
    const int depth = 3 + static_cast<int>(Hash(x, 0, th.seed + 30) * 2.5f) + (Hash(x, 1, th.seed + 31) > 0.8f ? 2 : 0);
    for (int y = 0; y < depth; ++y) {
      Rgba c = Grain(cover, x, y, th.seed + 32, th.snowyGrass ? 4 : 10);
      if (y == depth - 1) c = Shade(c, th.snowyGrass ? -18 : -24);  // the edge casts a little shade
      t.Set(x, y, c);
    }
  }
}

void PaintStone(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // Coarse and finer noise are weighted to sum to 1, which keeps the mix centred like its parts,
    // so subtracting 0.5 below lightens and darkens evenly.
    const float n = TileNoise(x, y, 4, th.seed + 40) * 0.6f + TileNoise(x, y, 8, th.seed + 41) * 0.4f;
    return Grain(Shade(th.stone, static_cast<int>((n - 0.5f) * 36)), x, y, th.seed + 42, 7);
  });
  // Cracks: short random walks with a lit lower edge.
  for (int crack = 0; crack < 3; ++crack) {
    // The start point hashes the crack's number, not a pixel, so each crack keeps its place for a
    // given seed.
    int x = static_cast<int>(Hash(crack, 0, th.seed + 43) * kTile),
        y = static_cast<int>(Hash(crack, 1, th.seed + 43) * kTile);
    for (int step = 0; step < 7; ++step) {
      t.Set(x, y, Shade(th.stone, -52));
      t.Set(x, y + 1, Shade(th.stone, 18));
      // Always one step right, wrapping at the edge, so a crack leaving on the right carries on
      // from the left, as it would on a neighbouring copy of the tile.
      x = (x + 1) % kTile;
      // The hash is cut to 0, 1 or 2, then shifted to a move of -1, 0 or 1. Stopping at row 14
      // leaves room for the lit pixel one row below.
      y = std::clamp(y + static_cast<int>(Hash(step, crack, th.seed + 44) * 3) - 1, 0, kTile - 2);
    }
  }
}

void PaintSand(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // A wave takes just under 8 rows, so about two ripples fit in a tile. The noise moves the
    // phase from pixel to pixel, which bends the ripples out of straight lines.
    const float ripple = std::sin((y + TileNoise(x, y, 8, th.seed + 50) * 4) * 0.8f);
    Rgba c = Grain(Shade(th.sand, static_cast<int>(ripple * 5)), x, y, th.seed + 51, 9);
    if (Hash(x, y, th.seed + 52) > 0.95f) c = Shade(th.sand, -34);
    return c;
  });
}

void PaintSnow(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    Rgba c = Grain(th.snow, x, y, th.seed + 60, 3);
    const float n = TileNoise(x, y, 8, th.seed + 61);
    c = Shade(c, static_cast<int>((n - 0.5f) * 14));
    // Only red is lowered, and by hand rather than through Shade, so it needs its own floor at 0.
    c.r = std::max(0, c.r - 6);                                      // shadows in snow are bluish
    if (Hash(x, y, th.seed + 62) > 0.97f) c = {255, 255, 255, 255};  // glints
    return c;
  });
}

void PaintBark(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // x * 4 % 16 depends only on x % 4, so columns four apart read the same noise. The groove
    // pattern therefore repeats every four columns, and only the grain differs between them.
    const float groove = TileNoise(x * 4 % kTile, y, 8, th.seed + 70);
    Rgba c = Grain(th.bark, x, y, th.seed + 71, 6);
    // The noise moves the groove sideways by whole pixels as y changes, so it wanders instead of
    // running straight. Remainder 0 is the groove, and 2, halfway to the next, is the lit ridge.
    if ((x + static_cast<int>(groove * 3)) % 4 == 0)
      c = Shade(th.bark, -30);
    else if ((x + static_cast<int>(groove * 3)) % 4 == 2)
      c = Shade(th.bark, 12);
    return c;
  });
}

void PaintRings(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // The centre of a 16-pixel tile falls between pixels 7 and 8, so offsets are halves from -7.5
    // to 7.5.
    const float dx = x - 7.5f, dy = y - 7.5f;
    const float edge = std::max(std::fabs(dx), std::fabs(dy));
    // The larger offset is 7.5 on the outermost pixels and 6.5 one step in, so this limit gives a
    // bark border exactly one pixel wide.
    if (edge > 6.6f) return Grain(th.bark, x, y, th.seed + 80, 8);
    const float r = std::sqrt(dx * dx + dy * dy) + TileNoise(x, y, 4, th.seed + 81) * 0.8f;
    Rgba c = Grain(th.wood, x, y, th.seed + 82, 5);
    // Whole distances alternate between light and dark: 4.3 is cut to 4 and is dark, 5.1 to 5 and
    // stays light. The noise added to r makes the rings uneven, and the r > 1 test keeps the heart
    // light.
    if (static_cast<int>(r) % 2 == 0 && r > 1.0f) c = Shade(th.wood, -26);
    return c;
  });
}

void PaintBricks(Tile t, const Theme& th) {
  const Rgba mortar{196, 190, 178};
  t.Fill([&](int x, int y) {
    const int row = y / 4;
    // Every other course is shifted by half a brick, so upright joints don't line up.
    const int offset = row % 2 == 0 ? 0 : 4;
    // A brick is 7 x 3 pixels inside an 8 x 4 cell; the last row and column of the cell are
    // mortar.
    if (y % 4 == 3 || (x + offset) % 8 == 7) return Grain(mortar, x, y, th.seed + 90, 8);
    // With the shift, x + offset reaches 19, so a course can touch three cells. Multiplying the
    // row by 3 keeps the numbers distinct: x = 13 in row 1 gives 17 / 8 + 3 = 5.
    const int brick = (x + offset) / 8 + row * 3;
    Rgba c = Shade(th.brick, static_cast<int>((Hash(brick, row, th.seed + 91) - 0.5f) * 30));
    if (y % 4 == 0) c = Shade(c, 14);  // lit top edge
    return Grain(c, x, y, th.seed + 92, 6);
  });
}

// Three-by-five letters for labels.
void PaintLetter(Tile t, char letter, int left, int top, Rgba c) {
  static const std::array<const char*, 2> kT = {"###", ".#."};
  static const std::array<const char*, 5> kN = {"#..#", "##.#", "#.##", "#..#", "#..#"};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) {
      // A T needs only two patterns, the bar for row 0 and the stem for the rest, and is three
      // pixels wide. Any other letter is drawn as the four-wide N.
      const bool on = letter == 'T' ? x < 3 && (y == 0 ? kT[0][x] == '#' : kT[1][x] == '#') : kN[y][x] == '#';
      if (on) t.Set(left + x, top + y, c);
    }
}

void PaintTntSide(Tile t, const Theme& th) {
  const Rgba red{204, 46, 38}, paper{236, 232, 220};
  t.Fill([&](int x, int y) {
    // The paper band covers rows 5 to 10. The letters start at row 6 and are five rows tall, so
    // they end on the band's last row.
    if (y >= 5 && y <= 10) return Grain(paper, x, y, th.seed + 100, 5);
    Rgba c = Grain(red, x, y, th.seed + 101, 8);
    if (x % 4 == 3) c = Shade(red, -40);  // the sticks
    return c;
  });
  const Rgba ink{30, 26, 24};
  // The letters take columns 2-4, 6-9 and 11-13, which leaves one empty column between neighbours.
  PaintLetter(t, 'T', 2, 6, ink);
  PaintLetter(t, 'N', 6, 6, ink);
  PaintLetter(t, 'T', 11, 6, ink);
}

void PaintTntEnd(Tile t, const Theme& th, bool top) {
  const Rgba red{196, 44, 36};
  t.Fill([&](int x, int y) {
    // Position within a 4 x 4 cell, one cell per stick: row and column 0 form the dark gaps, and
    // pixel (2, 2) is the highlight.
    const int sx = x % 4, sy = y % 4;
    Rgba c = Grain(red, x, y, th.seed + 110, 8);
    if (sx == 0 || sy == 0)
      c = Shade(red, -46);  // stick ends
    else if (sx == 2 && sy == 2)
      c = Shade(red, 24);
    if (top && x >= 7 && x <= 8 && y >= 7 && y <= 8) c = {60, 56, 50, 255};  // the fuse
    return c;
  });
}

Rgba PumpkinSkin(int x, int y, const Theme& th) {
  const Rgba orange{222, 128, 30};
  // The result depends only on x, y and the theme. That lets the face restore single skin pixels,
  // and lets the top pass in a number made from an angle instead of a column.
  Rgba c = Grain(orange, x, y, th.seed + 120, 6);
  if (x % 5 == 0)
    c = Shade(orange, -38);  // ribs
  else if (x % 5 == 2)
    c = Shade(orange, 16);
  return c;
}

void PaintPumpkinSide(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) { return PumpkinSkin(x, y, th); });
}

void PaintPumpkinFace(Tile t, const Theme& th) {
  PaintPumpkinSide(t, th);
  const Rgba glow{255, 206, 80};
  // The hash dims some pixels of the glow, so the light inside looks uneven.
  const auto carve = [&](int x, int y) { t.Set(x, y, Hash(x, y, th.seed + 121) > 0.45f ? glow : Shade(glow, -40)); };
  for (int i = 0; i < 4; ++i)  // triangular eyes, point up
    for (int x = 4 - i; x <= 4 + i; ++x) carve(x, 3 + i), carve(x + 7, 3 + i);
  // The two full rows of the mouth. The row below them skips columns 4, 7 and 10, where the skin
  // stays as lower teeth.
  for (int x = 2; x <= 13; ++x) carve(x, 10), carve(x, 11);
  for (int x = 3; x <= 12; ++x)
    if (x % 3 != 1) carve(x, 12);
  // Must follow the carving, which has just covered these pixels. PumpkinSkin returns exactly what
  // stood there before, in the same columns as the lower teeth.
  for (int x = 4; x <= 11; x += 3) t.Set(x, 10, PumpkinSkin(x, 10, th));  // teeth
  carve(2, 9), carve(13, 9);
}

void PaintPumpkinTop(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    const float dx = x - 7.5f, dy = y - 7.5f;
    const float angle = std::atan2(dy, dx);
    // The angle becomes a column number from 0 to 25, so ribs, one in five, radiate from the
    // centre. The last value, 25, is a rib as 0 is, so the pattern closes where the angle jumps
    // from pi to -pi.
    Rgba c = PumpkinSkin(static_cast<int>((angle + 3.1416f) * 4), y, th);
    if (std::fabs(dx) < 1.6f && std::fabs(dy) < 1.6f) c = {96, 120, 40, 255};  // stem
    return c;
  });
}

Rgba StoneBrick(int x, int y, const Theme& th) {
  // Courses are 8 rows tall, so a tile holds two, the lower one shifted by half a brick.
  const int offset = (y / 8) % 2 == 0 ? 0 : 4;
  if (y % 8 == 7 || (x + offset) % 8 == 7) return Shade(th.stone, -44);
  return Grain(Shade(th.stone, (y % 8 == 0 || (x + offset) % 8 == 0) ? 16 : 0), x, y, th.seed + 130, 8);
}

void PaintFireplaceSide(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) { return StoneBrick(x, y, th); });
}

Rgba Flame(int x, int y, int seed) {
  // Pointed tongues rise from the bottom; the core is hottest.
  const float phase = Hash(0, 0, seed) * 6.2832f;
  const float tongue =
      std::fabs(std::sin(x * 0.785f + phase)) * 0.7f + std::fabs(std::sin(x * 0.393f + phase * 2)) * 0.3f;
  // The sines repeat every 4 and 8 pixels once their sign is dropped, so tongues meet across tile
  // edges. Height runs from 0.35 to 0.95 of the tile.
  const float height = 0.35f + 0.6f * tongue;
  const float rise = 1.0f - static_cast<float>(y) / kTile;  // 1 at the top
  // The share of the tongue still above this pixel, with a little noise to fray the bands. For
  // height 0.65 at y = 8, rise is 0.5 and heat is at least 0.15 / 0.65 = 0.23, which falls in the
  // orange band.
  const float heat = (height - rise + 0.1f * Hash(x, y, seed + 1)) / height;
  if (heat < 0.0f) return {0, 0, 0, 0};
  if (heat < 0.16f) return {196, 36, 18, 220};
  if (heat < 0.42f) return {242, 112, 20, 255};
  if (heat < 0.72f) return {255, 190, 40, 255};
  return {255, 244, 170, 255};
}

void PaintFireplaceFront(Tile t, const Theme& th) {
  PaintFireplaceSide(t, th);
  for (int y = 4; y < kTile - 1; ++y)
    for (int x = 3; x < 13; ++x) {
      const Rgba soot{34, 26, 24};
      // Stretches the flame pattern over an opening 10 pixels wide and 11 tall. Column 12 becomes
      // 19, past the tile's width, which is fine because the tongues repeat every 8 pixels.
      const Rgba fire = Flame(x * 16 / 10, (y - 4) * 16 / 11, th.seed + 140);
      // Flame returns alpha 0 above the tongues. Copying that would punch a hole in the opaque
      // tile, so soot is painted there instead.
      t.Set(x, y, fire.a > 0 ? fire : Grain(soot, x, y, th.seed + 141, 6));
    }
  for (int x = 2; x < 14; ++x) t.Set(x, 3, Shade(th.stone, 30));  // the mantel
}

void PaintFireplaceTop(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // The flue is the middle 8 x 8 pixels. Its top row and left column are darker, which makes the
    // opening look deep.
    if (x >= 4 && x <= 11 && y >= 4 && y <= 11)
      return (x == 4 || y == 4) ? Rgba{20, 16, 14, 255} : Rgba{44, 34, 30, 255};
    return StoneBrick(x, y, th);
  });
}

void PaintWater(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    const float wave = std::sin((x + 2.0f * std::sin(y * 0.785f)) * 0.785f);  // wraps every 8 pixels
    // Grain works on the theme's water colour, while the crests below also raise alpha by 20. The
    // highest water alpha among the themes, 190, becomes 210 and still fits in a byte.
    Rgba c = Grain(th.water, x, y, th.seed + 150, 4);
    if (wave > 0.8f)
      c = WithAlpha(Shade(th.water, 40), th.water.a + 20);  // ripple crests
    else if (wave < -0.85f)
      c = Shade(th.water, -14);
    return c;
  });
}

void PaintIce(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    Rgba c = Grain(th.ice, x, y, th.seed + 160, 5);
    c = Shade(c, static_cast<int>((TileNoise(x, y, 8, th.seed + 161) - 0.5f) * 20));
    // The sum grows by 16 across a tile in either direction, so the streaks continue into the
    // neighbours. Sums 3 and 4 make a solid line two pixels wide; 11 makes a thin one broken at
    // every fifth row.
    const int d = (x + y) % kTile;  // diagonal streaks of frozen air
    if (d == 3 || d == 4 || (d == 11 && y % 5 != 0)) c = WithAlpha({236, 246, 255}, 220);
    if (Hash(x, y, th.seed + 162) > 0.97f) c = WithAlpha({255, 255, 255}, 240);
    return c;
  });
}

void PaintLeaves(Tile t, const Theme& th) {
  constexpr float kHole = 0.45f;
  const auto density = [&](int x, int y) {
    // Neighbour lookups may ask for row -1 or 16. Wrapping them makes the edge pixels see what the
    // adjoining copy of the tile will show.
    const int wx = (x + kTile) % kTile, wy = (y + kTile) % kTile;
    return TileNoise(wx, wy, 4, th.seed + 170) * 0.6f + Hash(wx, wy, th.seed + 171) * 0.4f;
  };
  t.Fill([&](int x, int y) -> Rgba {
    const float n = density(x, y);
    // The same density decides holes here and in the neighbour tests below. Those tests can
    // therefore tell whether the pixel beneath is a hole before Fill has reached it.
    if (n < kHole) return {0, 0, 0, 0};  // holes
    Rgba c = Grain(Shade(th.leaves, static_cast<int>((n - 0.5f) * 60)), x, y, th.seed + 172, 10);
    if (density(x, y - 1) < kHole)
      c = Shade(c, 22);  // leaf edges catch the light
    else if (density(x, y + 1) < kHole)
      c = Shade(c, -24);
    // Snow settles only on leaves with a hole directly above, and the hash leaves some of those
    // bare.
    if (th.snowyGrass && density(x, y - 1) < kHole && Hash(x, y, th.seed + 173) > 0.3f)
      c = Grain(th.snow, x, y, th.seed + 174, 4);
    return c;
  });
}

void PaintFlower(Tile t, const Theme& th) {
  // Clears the tile first, so everything outside the plant is transparent.
  t.Fill([](int, int) { return Rgba{0, 0, 0, 0}; });
  const Rgba stem{52, 130, 40};
  // The stem steps one pixel to the right from row 13 down. It starts at row 7, behind the
  // blossom, which is drawn later and covers its top.
  for (int y = 7; y < kTile; ++y) t.Set(7 + (y > 12 ? 1 : 0), y, y % 3 == 0 ? Shade(stem, -16) : stem);
  for (int i = 0; i < 3; ++i) {  // two leaves
    t.Set(9 + i, 12 - i, Shade(stem, 20)), t.Set(9 + i, 11 - i, Shade(stem, 6));
    t.Set(6 - i, 14 - i, Shade(stem, 10)), t.Set(6 - i, 13 - i, Shade(stem, -6));
  }
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int r2 = dx * dx + dy * dy;
      // Inside a radius of 4, a pixel belongs to an arm of the cross or to the round middle.
      // Offset (2, 2) has r2 = 8 and is kept; (3, 2) has r2 = 13 and lies on no arm, so it leaves
      // a notch between petals.
      const bool petal = r2 <= 16 && (std::abs(dx) <= 1 || std::abs(dy) <= 1 || r2 <= 8);
      // The outer petal pixels are darkened evenly. Further in, the shade falls from upper left to
      // lower right: offset (-2, -1) gives +12 and (2, 1) gives -12.
      if (petal) t.Set(7 + dx, 5 + dy, Shade(th.petal, r2 > 9 ? -26 : (dx + dy) * -4));
    }
  for (int dy = -1; dy <= 0; ++dy)
    for (int dx = -1; dx <= 0; ++dx) t.Set(8 + dx, 6 + dy, Shade(th.petalCentre, (dx + dy) * 14));
}

void PaintFungus(Tile t, const Theme& th) {
  t.Fill([](int, int) { return Rgba{0, 0, 0, 0}; });
  const Rgba stalk{232, 226, 206};
  for (int y = 9; y < kTile; ++y)
    for (int x = 6; x <= 9; ++x) t.Set(x, y, Shade(stalk, x == 6 ? 10 : x == 9 ? -24 : 0));
  for (int y = 3; y <= 9; ++y) {
    // Half widths of 3, 5 and 6 round off the top of the cap, giving rows of 6, 10 and then 12
    // pixels.
    const int half = y == 3 ? 3 : y == 4 ? 5 : 6;
    for (int x = 8 - half; x < 8 + half; ++x) {
      Rgba c = Shade(th.cap, y == 9 ? -40 : (x < 8 ? 12 : -8));
      // The remainder scatters spots without a hash, so they sit alike in every set. In row 3 only
      // x = 7 matches, as 35 + 9 = 44. Row 9, the shaded underside, gets none.
      if ((x * 5 + y * 3) % 11 == 0 && y < 9) c = th.capSpot;
      t.Set(x, y, c);
    }
  }
}

void PaintFire(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) { return Flame(x, y, th.seed + 180); });
}

void PaintCactusSide(Tile t, const Theme& th) {
  const Rgba green{52, 128, 46};
  t.Fill([&](int x, int y) {
    Rgba c = Grain(green, x, y, th.seed + 190, 6);
    if (x % 4 == 0)
      c = Shade(green, -28);  // ridges
    else if (x % 4 == 2)
      c = Shade(green, 14);
    // Spines sit on the lit columns only. Adding x staggers them: column 2 has them in rows 3, 8
    // and 13, column 6 in rows 4, 9 and 14.
    if (x % 4 == 2 && (y + x) % 5 == 0) c = {236, 230, 180, 255};  // spines
    return c;
  });
}

void PaintCactusEnd(Tile t, const Theme& th, bool top) {
  const Rgba green{60, 138, 52};
  t.Fill([&](int x, int y) -> Rgba {
    if (x == 0 || y == 0 || x == kTile - 1 || y == kTile - 1) return {0, 0, 0, 0};  // beyond the inset sides
    const float dx = x - 7.5f, dy = y - 7.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    Rgba c = Grain(top ? green : Shade(green, -30), x, y, th.seed + 200, 6);
    // Scaling the distance by 1.3 and taking every third whole value draws light rings. The flower
    // colour in the next step then replaces the centre.
    if (top && static_cast<int>(r * 1.3f) % 3 == 0) c = Shade(green, 20);
    if (top && r < 1.5f) c = {230, 210, 120, 255};
    return c;
  });
}

// Horizontal strata of layered rock: each band its own colour, with wavy seams between them.
void PaintStrata(Tile t, const Theme& th, const std::array<Rgba, 4>& bands) {
  t.Fill([&](int x, int y) {
    // The noise is read at row 0 for every y, so a whole column moves together and the bands keep
    // their thickness.
    const int wave = static_cast<int>(TileNoise(x, 0, 8, th.seed + 210) * 2.5f);
    // Wrapping keeps the band index within 0 to 3 and lets tiles stack: y = 15 with wave 2 becomes
    // row 1, back in the first band.
    const int row = (y + wave + kTile) % kTile;
    const Rgba band = bands[static_cast<size_t>(row / 4)];
    Rgba c =
        Grain(Shade(band, static_cast<int>((TileNoise(x, y, 4, th.seed + 211) - 0.5f) * 16)), x, y, th.seed + 212, 6);
    if (row % 4 == 0) c = Shade(band, 14);  // each layer's weathered lip
    // Hashing the shifted row rather than y ties the gaps in the dark seam to the layer as it
    // waves.
    if (row % 4 == 3 && Hash(x, row, th.seed + 213) > 0.35f) c = Shade(band, -28);
    return c;
  });
}

// Sand with a few tufts of dry grass: the desert's sunlit ground.
void PaintDuneTop(Tile t, const Theme& th) {
  PaintSand(t, th);
  const Rgba straw{196, 164, 92};
  for (int tuft = 0; tuft < 3; ++tuft) {
    const int x = static_cast<int>(Hash(tuft, 0, th.seed + 220) * kTile),
              y = static_cast<int>(Hash(tuft, 1, th.seed + 220) * kTile);
    // Tufts wrap at the edges, so one near the border is finished on the opposite side instead of
    // being clipped.
    for (int i = -1; i <= 1; ++i) t.Set((x + i + kTile) % kTile, y, Shade(straw, i * 14));
    t.Set(x, (y + 1) % kTile, Shade(straw, -30));
  }
}

// A side whose top `depth0` or so rows lie under a drift of another colour with a gently waving edge.
void PaintCoveredSide(Tile t, const Theme& th, Rgba cover, int grain, int depth0) {
  for (int x = 0; x < kTile; ++x) {
    // The noise wraps in x, so the drift's edge meets the next tile's. With depth0 = 6 and noise
    // 0.6, the depth is 6 + 2 = 8, or 9 where the hash adds a row.
    const int depth = depth0 + static_cast<int>(TileNoise(x, 0, 4, th.seed + 230) * 3.5f) +
                      (Hash(x, 1, th.seed + 231) > 0.85f ? 1 : 0);
    // Only the covered rows are written, so the caller must paint the ground below beforehand.
    for (int y = 0; y < depth; ++y) {
      Rgba c = Grain(cover, x, y, th.seed + 232, grain);
      if (y == depth - 1) c = Shade(c, -20);
      t.Set(x, y, c);
    }
  }
}

// Smooth dressed stone with a carved rim; the top shows a sunk square.
void PaintDressed(Tile t, const Theme& th, Rgba stone, bool top) {
  t.Fill([&](int x, int y) {
    Rgba c = Grain(stone, x, y, th.seed + 240, 4);
    // Distance to the nearest side, which turns the tile into nested square rings. Pixel (4, 9)
    // gives 4, so ring 4 outlines the square from 4 to 11.
    const int edge = std::min({x, y, kTile - 1 - x, kTile - 1 - y});
    if (edge == 0) return Shade(stone, -30);
    if (edge == 1) return Shade(stone, x < y ? -12 : 16);  // the rim catches light on its upper left
    if (top && edge == 4) return Shade(stone, -18);
    if (!top && y >= 6 && y <= 9 && x >= 3 && x <= 12 && (x + y) % 3 == 0) c = Shade(stone, -22);  // a carved band
    return c;
  });
}

void PaintBricksOf(Tile t, const Theme& th, Rgba brick, Rgba mortar) {
  t.Fill([&](int x, int y) {
    const int row = y / 4;
    const int offset = row % 2 == 0 ? 0 : 4;
    if (y % 4 == 3 || (x + offset) % 8 == 7) return Grain(mortar, x, y, th.seed + 250, 6);
    // The same numbering as in PaintBricks: a course touches at most three cells, so each brick
    // piece gets its own shade.
    const int index = (x + offset) / 8 + row * 3;
    Rgba c = Shade(brick, static_cast<int>((Hash(index, row, th.seed + 251) - 0.5f) * 24));
    if (y % 4 == 0) c = Shade(c, 12);
    return Grain(c, x, y, th.seed + 252, 5);
  });
}

// Bare twigs fanning up from one root, for a dry shrub.
void PaintDryShrub(Tile t, const Theme& th) {
  t.Fill([](int, int) { return Rgba{0, 0, 0, 0}; });
  const Rgba twig{128, 96, 62}, leaf{170, 158, 92};
  constexpr int kBranches = 9;
  for (int branch = 0; branch < kBranches; ++branch) {
    // Rows count downwards, so negative angles point up. Nine branches spread from -3.0 (nearly
    // level, left) to -0.15 (nearly level, right), about 0.36 apart; branch 4 is almost upright at
    // -1.575. The hash adds up to 0.15 either way.
    const float angle = -3.0f + branch * 2.85f / (kBranches - 1) + (Hash(branch, 0, th.seed + 260) - 0.5f) * 0.3f;
    const float length = 8.0f + Hash(branch, 1, th.seed + 260) * 6.0f;
    // Half-pixel steps keep a slanting twig from having gaps. Ends that leave the tile are dropped
    // by Set.
    for (float r = 0; r < length; r += 0.5f) {
      const float bend = r * r * 0.012f;  // twigs droop a little as they reach out
      const int x = static_cast<int>(std::lround(7.5f + std::cos(angle) * r));
      const int y = static_cast<int>(std::lround(15.0f + std::sin(angle) * r + bend));
      t.Set(x, y, Shade(twig, r > length * 0.6f ? 24 : (r < 3 ? -20 : 0)));
      // r * 2 is a whole number that differs at every step, so each step along a twig gets its own
      // chance of a leaf.
      if (r > 3 && Hash(branch, static_cast<int>(r * 2), th.seed + 261) > 0.72f)
        t.Set(x + (angle < -1.57f ? -1 : 1), y - 1, Shade(leaf, static_cast<int>(r) % 3 * 10 - 10));
    }
  }
}

// Basalt: dark rock split into columns by jagged vertical joints.
void PaintBasalt(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    // The noise depends on the row alone, so all joints in a row shift together and the columns
    // keep their width.
    const int jag = static_cast<int>(TileNoise(0, y, 4, th.seed + 272) * 2.0f);
    const int column = (x + jag) % 5;
    Rgba c = Grain(Shade(th.stone, static_cast<int>((TileNoise(x, y, 4, th.seed + 270) - 0.5f) * 16)), x, y,
                   th.seed + 271, 5);
    if (column == 0)
      c = Shade(th.stone, -28);
    else if (column == 1)
      c = Shade(c, 14);  // each column's lit edge
    else if (column == 4)
      c = Shade(c, -8);
    return c;
  });
}

// The basalt columns' ends: polygons (cells around jittered points that wrap with the tile) with dark joints.
void PaintBasaltTop(Tile t, const Theme& th) {
  constexpr int kCells = 3;
  constexpr float kPitch = static_cast<float>(kTile) / kCells;
  t.Fill([&](int x, int y) {
    float nearest = 1e9f, second = 1e9f;
    int owner = 0;
    // The loops go one cell beyond the tile on each side, so a pixel at the edge also sees the
    // points of the adjoining copy.
    for (int j = -1; j <= kCells; ++j)
      for (int i = -1; i <= kCells; ++i) {
        // Cell -1 uses the hash of cell 2, and cell 3 that of cell 0. Points outside the tile are
        // thus exact copies of those inside, which makes the polygons match across edges.
        const int wi = (i + kCells) % kCells, wj = (j + kCells) % kCells;
        // The jitter keeps each point within the middle half of its cell, so two points never come
        // close together.
        const float px = (i + 0.25f + Hash(wi, wj, th.seed + 275) * 0.5f) * kPitch;
        const float py = (j + 0.25f + Hash(wj, wi, th.seed + 276) * 0.5f) * kPitch;
        const float d = std::hypot(x + 0.5f - px, y + 0.5f - py);
        if (d < nearest)
          second = nearest, nearest = d, owner = wi + wj * kCells;
        else if (d < second)
          second = d;
      }
    // Near a border the two closest points are almost equally far away. Distances of 2.0 and 2.8
    // differ by 0.8 and make a joint; 2.0 and 4.0 lie inside a polygon.
    if (second - nearest < 1.1f) return Grain(Shade(th.stone, -30), x, y, th.seed + 277, 4);
    // The owner number comes from the wrapped cell, so a polygon cut by the tile's edge has the
    // same shade on both sides.
    const Rgba face = Shade(th.stone, static_cast<int>((Hash(owner, 0, th.seed + 278) - 0.5f) * 20));
    return Grain(Shade(face, nearest < 1.5f ? 6 : 0), x, y, th.seed + 279, 5);
  });
}

// Porous rock: gas bubbles left dark pits with a lit lower rim.
void PaintScoria(Tile t, const Theme& th) {
  // The dirt texture is the rock's base; each pit then adds two dark pixels with one lit pixel
  // beneath.
  PaintDirt(t, th);
  for (int pit = 0; pit < 9; ++pit) {
    const int x = static_cast<int>(Hash(pit, 0, th.seed + 280) * kTile),
              y = static_cast<int>(Hash(pit, 1, th.seed + 280) * kTile);
    t.Set(x, y, Shade(th.dirt, -50));
    t.Set((x + 1) % kTile, y, Shade(th.dirt, -36));
    t.Set(x, (y + 1) % kTile, Shade(th.dirt, 26));
  }
}

// Turns heat into one of four flat colours, hottest first. Values above 1 or below 0 simply fall
// into the end bands, so callers needn't clamp.
Rgba Glow(float heat) {
  if (heat > 0.8f) return {255, 236, 150, 255};
  if (heat > 0.55f) return {255, 170, 40, 255};
  if (heat > 0.3f) return {232, 86, 20, 255};
  return {150, 34, 14, 255};
}

// Cooled black crust broken by veins of molten rock.
void PaintLavaRock(Tile t, const Theme& th) {
  t.Fill([&](int x, int y) {
    const float n = TileNoise(x, y, 8, th.seed + 290) * 0.7f + TileNoise(x, y, 4, th.seed + 291) * 0.3f;
    // Positive within 0.1 of either contour and 1 right on it. For n = 0.43 the nearer contour is
    // 0.05 away, so vein is 0.5, and the hash can lift it into the next hotter colour.
    const float vein = 1.0f - std::min(std::fabs(n - 0.38f), std::fabs(n - 0.62f)) * 10.0f;  // bands along two contours
    if (vein > 0.0f) return Glow(vein + Hash(x, y, th.seed + 292) * 0.15f);
    // Crust keeps its base colour near a vein and darkens once vein is below -0.6. At n = 0.10
    // vein is -1.8, which gives a shade of -24.
    return Grain(Shade(Rgba{46, 36, 34}, static_cast<int>(std::min(0.0f, vein + 0.6f) * 20)), x, y, th.seed + 293, 6);
  });
}

// Volcanic glass: near black with violet depth and sharp white glints along its fractures.
void PaintObsidian(Tile t, const Theme& th) {
  const Rgba glass{34, 20, 52, 215};
  t.Fill([&](int x, int y) {
    Rgba c = Shade(glass, static_cast<int>((TileNoise(x, y, 8, th.seed + 300) - 0.5f) * 30));
    // Doubling x makes the fractures steep, two rows for each column, and they still wrap at 16.
    // Value 5 is a solid line and 12 a broken one. Fractures and glints are also less transparent
    // than the glass.
    const int d = (x * 2 + y) % kTile;
    if (d == 5 || (d == 12 && x % 3 != 0)) c = WithAlpha({120, 90, 170}, 230);
    if (Hash(x, y, th.seed + 301) > 0.985f) c = WithAlpha({236, 226, 255}, 245);
    return c;
  });
}

// A small heap of glowing coals with sparks rising from it.
void PaintEmbers(Tile t, const Theme& th) {
  t.Fill([](int, int) { return Rgba{0, 0, 0, 0}; });
  for (int y = 8; y < kTile; ++y) {
    // The heap widens quickly and then stops: half widths of 1, 2, 4, 5, 6 and then 7 from row 13
    // down.
    const int half = std::min(7, (y - 7) * 4 / 3);
    for (int x = 8 - half; x < 8 + half; ++x) {
      const float heat = TileNoise(x, y, 4, th.seed + 310) * 0.8f + Hash(x, y, th.seed + 311) * 0.3f;
      // Cooler spots become dark cinders instead of Glow's darkest red, except for values from
      // 0.35 up.
      t.Set(x, y, heat < 0.35f ? Rgba{40, 30, 28, 255} : Glow(heat));
    }
  }
  for (int spark = 0; spark < 7; ++spark)
    t.Set(static_cast<int>(3 + Hash(spark, 0, th.seed + 312) * 10),
          static_cast<int>(1 + Hash(spark, 1, th.seed + 312) * 8), Glow(0.6f + Hash(spark, 2, th.seed + 312) * 0.3f));
}

// Tile indices; the block-set texts refer to these numbers.
enum OpaqueTile {
  kDirtTile,
  kGrassTop,
  kGrassSide,
  kStoneTile,
  kSandTile,
  kSnowTile,
  kBarkTile,
  kRingsTile,
  kBricksTile,
  kTntSide,
  kTntTop,
  kTntBottom,
  kPumpkinFace,
  kPumpkinSide,
  kPumpkinTop,
  kFireplaceFront,
  kFireplaceSide,
  kFireplaceTop,
};
// Numbering starts again at 0 because these tiles live in a separate atlas. The enums are
// unscoped, so a name can't be used in two of them.
enum AlphaTile {
  kWaterTile,
  kIceTile,
  kLeavesTile,
  kFlowerTile,
  kFungusTile,
  kFireTile,
  kCactusSide,
  kCactusTop,
  kCactusBottom
};

// Serves the themes that fill in every colour. Each At call makes a short-lived handle onto the
// local atlas, and none is left when it is returned.
Atlas PaintOpaque(const Theme& th) {
  Atlas a;
  PaintDirt(a.At(kDirtTile), th);
  PaintGrassTop(a.At(kGrassTop), th);
  PaintGrassSide(a.At(kGrassSide), th);
  PaintStone(a.At(kStoneTile), th);
  PaintSand(a.At(kSandTile), th);
  PaintSnow(a.At(kSnowTile), th);
  PaintBark(a.At(kBarkTile), th);
  PaintRings(a.At(kRingsTile), th);
  PaintBricks(a.At(kBricksTile), th);
  PaintTntSide(a.At(kTntSide), th);
  PaintTntEnd(a.At(kTntTop), th, true);
  PaintTntEnd(a.At(kTntBottom), th, false);
  PaintPumpkinFace(a.At(kPumpkinFace), th);
  PaintPumpkinSide(a.At(kPumpkinSide), th);
  PaintPumpkinTop(a.At(kPumpkinTop), th);
  PaintFireplaceFront(a.At(kFireplaceFront), th);
  PaintFireplaceSide(a.At(kFireplaceSide), th);
  PaintFireplaceTop(a.At(kFireplaceTop), th);
  return a;
}

// These tiles hold see-through pixels, either cut-outs with alpha 0 or tinted, partly transparent
// surfaces.
Atlas PaintAlpha(const Theme& th) {
  Atlas a;
  PaintWater(a.At(kWaterTile), th);
  PaintIce(a.At(kIceTile), th);
  PaintLeaves(a.At(kLeavesTile), th);
  PaintFlower(a.At(kFlowerTile), th);
  PaintFungus(a.At(kFungusTile), th);
  PaintFire(a.At(kFireTile), th);
  PaintCactusSide(a.At(kCactusSide), th);
  PaintCactusEnd(a.At(kCactusTop), th, true);
  PaintCactusEnd(a.At(kCactusBottom), th, false);
  return a;
}

// Only the colours the new sets' painters read.
const Theme kDesert{.dirt = {176, 122, 78},  // packed earth
                    .stone = {196, 120, 76},
                    .sand = {230, 200, 136},
                    .water = {40, 150, 170, 165},  // an oasis's clear water
                    .seed = 3};
// Colours not named here keep their defaults, so a painter used for this set may read only these
// four, the seed and the snow flag. Check that before adding a tile, for instance one that reads
// the grass or bark colour.
const Theme kVolcanic{.dirt = {92, 50, 42},        // scoria
                      .stone = {58, 58, 64},       // basalt
                      .sand = {52, 50, 54},        // black sand
                      .water = {36, 74, 80, 190},  // dark, mineral-laden water
                      .seed = 4};

// Each set has its own numbering, so the same number means a different picture in another set's
// atlas.
enum DesertOpaqueTile {
  kEarthTile,
  kDuneTop,
  kDuneSide,
  kCanyonRock,
  kDuneSand,
  kSandstoneSide,
  kSandstoneTop,
  kAdobe,
  kCanyonTop
};
enum DesertAlphaTile { kOasisWater, kSaguaroSide, kSaguaroTop, kSaguaroBottom, kDryShrubTile, kDesertFire };

Atlas PaintDesertOpaque() {
  const Theme& th = kDesert;
  Atlas a;
  PaintDirt(a.At(kEarthTile), th);
  PaintDuneTop(a.At(kDuneTop), th);
  PaintDirt(a.At(kDuneSide), th);
  // Goes over the dirt painted just before into the same tile; swapped, the dirt would erase the
  // drift.
  PaintCoveredSide(a.At(kDuneSide), th, th.sand, 9, 6);
  PaintStrata(a.At(kCanyonRock), th, {Rgba{204, 124, 78}, Rgba{222, 160, 104}, Rgba{186, 104, 68}, Rgba{214, 146, 96}});
  PaintSand(a.At(kDuneSand), th);
  PaintDressed(a.At(kSandstoneSide), th, {224, 190, 128}, false);
  PaintDressed(a.At(kSandstoneTop), th, {230, 198, 136}, true);
  PaintBricksOf(a.At(kAdobe), th, {190, 140, 96}, {150, 110, 78});
  // Uses the theme's stone colour, while the strata on the rock's sides bring their own four
  // colours.
  PaintStone(a.At(kCanyonTop), th);
  return a;
}

Atlas PaintDesertAlpha() {
  const Theme& th = kDesert;
  Atlas a;
  PaintWater(a.At(kOasisWater), th);
  PaintCactusSide(a.At(kSaguaroSide), th);
  PaintCactusEnd(a.At(kSaguaroTop), th, true);
  PaintCactusEnd(a.At(kSaguaroBottom), th, false);
  PaintDryShrub(a.At(kDryShrubTile), th);
  PaintFire(a.At(kDesertFire), th);
  return a;
}

enum VolcanicOpaqueTile {
  kScoriaTile,
  kAshTop,
  kAshSide,
  kBasaltTile,
  kBlackSand,
  kLavaRockTile,
  kBasaltBricks,
  kBasaltTop
};
enum VolcanicAlphaTile { kDarkWater, kObsidianTile, kEmbersTile, kVolcanicFire };

Atlas PaintVolcanicOpaque() {
  const Theme& th = kVolcanic;
  const Rgba ash{150, 146, 142};
  Atlas a;
  PaintScoria(a.At(kScoriaTile), th);
  // Painted inline because its base colour is local to this function, which also uses it for the
  // drift on the ash side.
  a.At(kAshTop).Fill([&](int x, int y) {
    Rgba c =
        Grain(Shade(ash, static_cast<int>((TileNoise(x, y, 4, th.seed + 320) - 0.5f) * 20)), x, y, th.seed + 321, 7);
    if (Hash(x, y, th.seed + 322) > 0.96f) c = {40, 36, 36, 255};  // cinders
    return c;
  });
  PaintScoria(a.At(kAshSide), th);
  // A base depth of 3 rather than the desert's 6 leaves more of the rock showing under the ash.
  PaintCoveredSide(a.At(kAshSide), th, ash, 7, 3);
  PaintBasalt(a.At(kBasaltTile), th);
  PaintSand(a.At(kBlackSand), th);
  PaintLavaRock(a.At(kLavaRockTile), th);
  PaintBricksOf(a.At(kBasaltBricks), th, {62, 60, 66}, {30, 28, 32});
  PaintBasaltTop(a.At(kBasaltTop), th);
  return a;
}

Atlas PaintVolcanicAlpha() {
  const Theme& th = kVolcanic;
  Atlas a;
  PaintWater(a.At(kDarkWater), th);
  PaintObsidian(a.At(kObsidianTile), th);
  PaintEmbers(a.At(kEmbersTile), th);
  PaintFire(a.At(kVolcanicFire), th);
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/textures";
  struct Output {
    std::string name;
    Atlas atlas;
  };
  // All eight atlases are painted before the first is written. The names become the file names, so
  // they must match what the block sets load.
  const Output outputs[] = {{"TemperateOpaque", PaintOpaque(kTemperate)}, {"TemperateAlpha", PaintAlpha(kTemperate)},
                            {"WinterOpaque", PaintOpaque(kWinter)},       {"WinterAlpha", PaintAlpha(kWinter)},
                            {"DesertOpaque", PaintDesertOpaque()},        {"DesertAlpha", PaintDesertAlpha()},
                            {"VolcanicOpaque", PaintVolcanicOpaque()},    {"VolcanicAlpha", PaintVolcanicAlpha()}};
  for (const Output& output : outputs) {
    const std::string path = folder + "/" + output.name + ".png";
    if (!output.atlas.Write(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      // Stops at the first failure with a non-zero exit code. Files already written stay in place.
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
