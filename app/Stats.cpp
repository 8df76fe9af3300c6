#include "app/Stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {
namespace {
double Percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

std::string StatsJson(const RunStats& stats) {
  using engine::Log;
  using engine::LogLevel;
  nlohmann::json j;
  j["frames"] = stats.frames;
  j["scene"] = stats.scene;
  j["frame_ms"] = {{"p50", Percentile(stats.frameMs, 0.5)},
                   {"p99", Percentile(stats.frameMs, 0.99)},
                   {"max", stats.frameMs.empty() ? 0.0 : *std::max_element(stats.frameMs.begin(), stats.frameMs.end())}};
  j["log"] = {{"info", Log::Count(LogLevel::Info)},
              {"warning", Log::Count(LogLevel::Warning)},
              {"error", Log::Count(LogLevel::Error)}};
  j.update(stats.world);
  if (!stats.soak.is_null()) j["soak"] = stats.soak;
  return j.dump(2);
}

bool WriteStats(const std::string& path, const RunStats& stats) {
  std::ofstream out(path);
  out << StatsJson(stats) << "\n";
  if (!out) engine::Log::Error(engine::Cat("Cannot write the stats file ", path));
  return static_cast<bool>(out);
}

}  // namespace app
