/*
 * Block names as compile-time string views, offered both as single constants and as one array for
 * code that goes through the whole list. The views point at string literals, so they stay valid
 * for the whole run.
 */
#pragma once
#include <array>
#include <string_view>

namespace blocks {

// The block names the program knows; each constant's value is its name.
struct Blocks {
  static constexpr std::string_view kDirt = "Dirt";
  static constexpr std::string_view kGrass = "Grass";
  static constexpr std::string_view kSnow = "Snow";
  static constexpr std::string_view kSand = "Sand";
  static constexpr std::string_view kStone = "Stone";
  static constexpr std::string_view kWater = "Water";
  static constexpr std::string_view kIce = "Ice";
  static constexpr std::string_view kFire = "Fire";
  static constexpr std::string_view kWood = "Wood";
  static constexpr std::string_view kLeaves = "Leaves";
  static constexpr std::string_view kCactus = "Cactus";
  static constexpr std::string_view kPumpkin = "Pumpkin";
  static constexpr std::string_view kFlower = "Flower";
  static constexpr std::string_view kFungus = "Fungus";
  static constexpr std::string_view kBricks = "Bricks";
  static constexpr std::string_view kTNT = "TNT";
  static constexpr std::string_view kFireplace = "Fireplace";

  // Repeats the constants by hand in their order of declaration, so a new name goes in both places
  // and the size 17 rises with it. Too small a size does not compile; too large a one compiles and
  // leaves empty names at the end.
  static constexpr std::array<std::string_view, 17> kAll = {kDirt,   kGrass,  kSnow,   kSand,   kStone,    kWater,
                                                            kIce,    kFire,   kWood,   kLeaves, kCactus,   kPumpkin,
                                                            kFlower, kFungus, kBricks, kTNT,    kFireplace};
};

}  // namespace blocks
