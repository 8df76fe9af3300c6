/*
 * Builds the report of a run as JSON and writes it to a file. The log counts are taken at the
 * moment StatsJson runs, so a message logged later, such as a failed write, isn't in them.
 */
#include "app/Stats.h"

#include <nlohmann/json.hpp>

#include "engine/core/File.h"
#include "engine/core/Log.h"

namespace app {

std::string StatsJson(const RunStats& stats) {
  using engine::Log;
  using engine::LogLevel;
  nlohmann::json j;
  j["frames"] = stats.frames;
  j["scene"] = stats.scene;
  j["scenes"] = stats.scenes;
  j["frame_ms"] = {
      {"p50", stats.frameMs.Percentile(0.5)}, {"p99", stats.frameMs.Percentile(0.99)}, {"max", stats.frameMs.Max()}};
  j["log"] = {{"info", Log::Count(LogLevel::Info)},
              {"warning", Log::Count(LogLevel::Warning)},
              {"error", Log::Count(LogLevel::Error)}};
  // The world's figures land at the top level, and update overwrites equal keys: one called
  // "frames" would replace the count above.
  j.update(stats.world);
  if (!stats.soak.is_null()) j["soak"] = stats.soak;
  return j.dump(2);
}

bool WriteStats(const std::string& path, const RunStats& stats) {
  std::string error;
  if (engine::File::Write(path, StatsJson(stats) + "\n", error)) return true;
  engine::Log::Error(engine::Cat("Cannot write the stats: ", error));
  return false;
}

}  // namespace app
