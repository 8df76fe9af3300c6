#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace app {

// What a run reports with --stats.
struct RunStats {
  long long frames = 0;
  std::string scene;
  std::vector<std::string> scenes;                  // every scene entered, in order
  FrameTimes frameMs;                               // work per frame
  nlohmann::json world = nlohmann::json::object();  // the world's figures, merged in
  nlohmann::json soak;                              // the soak's figures, when one ran
};

std::string StatsJson(const RunStats& stats);
// False after logging why the file could not be written.
bool WriteStats(const std::string& path, const RunStats& stats);

}  // namespace app
