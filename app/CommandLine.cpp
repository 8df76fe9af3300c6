/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, or into the
 * first error met. Each value is parsed strictly and held to its range as it is read; the rules
 * that tie two options together wait until after the loop, so the order of the flags makes no
 * difference to them. The scene stays text here, and SceneName resolves an index later, when the
 * caller has the build list. Nothing is printed: an error goes back as text for the caller to show
 * with kUsage.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "world/Map.h"
#include "world/WorldGenerator.h"

namespace app {

const char* const kUsage =
    "usage: archipelago [--scene NAME|INDEX] [--headless] [--frames N] [--seed N] [--input FILE]\n"
    "                   [--screenshot FILE] [--stats FILE] [--probe X,Y,Z]... [--phone] [--size WxH]\n"
    "                   [--fps N] [--sync] [--view N] [--soak SECONDS] [--no-reload] [--no-ads]\n"
    "                   [--player X,Y,Z]\n";

namespace {
constexpr long long kMaxSoakSeconds = 10'000'000;  // about four months of frames

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars stops at the first character it can't use, hence the check of the end: "12x" stores
  // 12 in `out` and still returns false, so `out` counts only after true. A leading space or plus
  // sign and a number too large for T fail too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Integers separated by `separator`, exactly `count` of them.
template <int N>
bool ParseInts(std::string_view text, char separator, glm::vec<N, int>& out) {
  for (int i = 0; i < N; ++i) {
    // The last number takes all the text that is left, so a surplus separator makes it fail: of
    // "1,2,3,4" the third part is "3,4". With too few parts, as in "1,2", the search for the
    // second separator gives npos.
    const size_t cut = i + 1 < N ? text.find(separator) : text.size();
    if (cut == std::string_view::npos || !ParseNumber(text.substr(0, cut), out[i])) return false;
    text = i + 1 < N ? text.substr(cut + 1) : std::string_view();
  }
  return true;
}

// An empty text passes, having no character that isn't a digit; ParseNumber is what refuses it.
bool IsIndex(std::string_view scene) { return scene.find_first_not_of("0123456789") == std::string_view::npos; }
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  auto fail = [](std::string error) { return ParseResult{std::nullopt, std::move(error)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // A flag added here needs a branch in the chain below too, or its value would be consumed and
    // dropped without an error.
    const bool takesValue = flag == "--scene" || flag == "--frames" || flag == "--seed" || flag == "--input" ||
                            flag == "--screenshot" || flag == "--stats" || flag == "--probe" || flag == "--size" ||
                            flag == "--fps" || flag == "--soak" || flag == "--view" || flag == "--player";
    if (flag == "--headless") {
      c.headless = true;
      continue;
    }
    if (flag == "--phone") {
      c.phone = true;
      continue;
    }
    if (flag == "--no-reload") {
      c.reload = false;
      continue;
    }
    if (flag == "--no-ads") {
      c.ads = false;
      continue;
    }
    if (flag == "--sync") {
      c.sync = true;
      continue;
    }
    if (!takesValue) return fail("unknown option: " + flag);
    if (i + 1 >= args.size()) return fail(flag + " needs a value");
    // The next argument is the value whatever it starts with, which lets negative numbers through,
    // as in "--player -5,70,3".
    const std::string& value = args[++i];
    if (flag == "--scene") {
      int index = 0;
      // The index is parsed only to see that it fits an int, then dropped. Whether the build list
      // reaches that far is for SceneName to tell.
      if (!engine::Engine::IsSceneName(value) || (IsIndex(value) && !ParseNumber(value, index)))
        return fail("--scene needs a scene name (a file name in the scene folder) or a build index, not " + value);
      c.scene = value;
    } else if (flag == "--frames") {
      long long n = 0;
      if (!ParseNumber(value, n) || n < 1) return fail("--frames needs a positive whole number, not " + value);
      c.frames = n;
    } else if (flag == "--seed") {
      uint64_t n = 0;
      if (!ParseNumber(value, n)) return fail("--seed needs a whole number, not " + value);
      c.seed = n;
    } else if (flag == "--soak") {
      long long seconds = 0;
      // The caller multiplies by 60 to get frames, so the upper limit gives 600,000,000.
      if (!ParseNumber(value, seconds) || seconds < 1 || seconds > kMaxSoakSeconds)
        return fail("--soak needs a whole number of seconds from 1 to " + std::to_string(kMaxSoakSeconds) + ", not " +
                    value);
      c.soakSeconds = seconds;
    } else if (flag == "--input") {
      c.inputFile = value;
    } else if (flag == "--screenshot") {
      c.screenshotFile = value;
    } else if (flag == "--stats") {
      c.statsFile = value;
    } else if (flag == "--probe") {
      glm::ivec3 p;
      if (!ParseInts<3>(value, ',', p)) return fail("--probe needs X,Y,Z in whole numbers, not " + value);
      // Each --probe adds a cell; the other options that take a value keep the last one given.
      c.probes.push_back(p);
    } else if (flag == "--player") {
      glm::ivec3 p;
      // Y has no limit here beyond fitting an int.
      if (!ParseInts<3>(value, ',', p) || !world::Map::IsInsideColumn(p.x, p.z))
        return fail("--player needs X,Y,Z in whole numbers, X and Z inside the world (-2^30 to 2^30 - 1), not " +
                    value);
      c.player = p;
    } else if (flag == "--size") {
      glm::ivec2 s;
      if (!ParseInts<2>(value, 'x', s) || s.x < 1 || s.y < 1 || s.x > 16384 || s.y > 16384)
        return fail("--size needs WxH in pixels, not " + value);
      c.size = s;
    } else if (flag == "--fps") {
      int n = 0;
      // 0 is stored, not treated as unset: it means no cap, while an unset rate leaves the choice
      // to vertical sync and PacedRate.
      if (!ParseNumber(value, n) || n < 0 || n > 1000)
        return fail("--fps needs frames per second from 0 (no cap) to 1000, not " + value);
      c.fps = n;
    } else if (flag == "--view") {
      int n = 0;
      if (!ParseNumber(value, n) || n < 1 || n > world::WorldGenerator::kMaxViewDistance)
        return fail("--view needs a streaming radius in chunk columns from 1 to " +
                    std::to_string(world::WorldGenerator::kMaxViewDistance) + ", not " + value);
      c.view = n;
    }
  }
  if (c.soakSeconds && !c.inputFile.empty()) return fail("--soak plays by itself: it takes no --input");
  // The screenshot is taken through the GL renderer, which a headless run doesn't create.
  if (c.headless && !c.screenshotFile.empty()) return fail("--screenshot needs GL: run without --headless");
  return {c, {}};
}

std::optional<std::string> SceneName(const std::string& scene, const std::vector<std::string>& buildList,
                                     std::string& error) {
  // A name is passed on unchecked; a scene that doesn't exist shows only when it is loaded.
  if (!IsIndex(scene)) return scene;
  size_t index = 0;
  if (ParseNumber(scene, index) && index < buildList.size()) return buildList[index];
  // The empty list has its own text because size() - 1 would wrap around to a huge number.
  error = buildList.empty() ? "no scene with index " + scene + ": the build list is empty"
                            : "no scene with index " + scene + " (the build list has 0 to " +
                                  std::to_string(buildList.size() - 1) + ")";
  return std::nullopt;
}

}  // namespace app
