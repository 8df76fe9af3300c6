/*
 * Keeps share requests in a list for the whole process and turns each into a message about where
 * its file lies.
 */
#include "engine/platform/ShareBridge.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<ShareIntent> started;
constexpr std::string_view kFileScheme = "file://";
}  // namespace

ShareIntent& ShareIntent::PutExtra(std::string key, std::string value) {
  extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string ShareIntent::Extra(std::string_view key) const {
  // PutExtra keeps duplicates, so searching from the back makes the latest value win.
  for (auto it = extras.rbegin(); it != extras.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

std::string ShareBridge::StartActivity(const ShareIntent& intent) {
  started.push_back(intent);
  std::string stream = intent.Extra(ShareIntent::kExtraStream);
  Log::Info(Cat("Share request: ", intent.action, ", ", intent.type, ", ", stream, ", \"",
                intent.Extra(ShareIntent::kExtraText), "\""));
  if (stream.starts_with(kFileScheme)) stream.erase(0, kFileScheme.size());
  const std::filesystem::path file(stream);
  return Cat("Saved as ", file.filename().string(), "\nin ", file.parent_path().string());
}

// Refers to the live list: a later StartActivity or Forget changes it and can invalidate
// references to its elements.
const std::vector<ShareIntent>& ShareBridge::Started() { return started; }

void ShareBridge::Forget() { started.clear(); }

}  // namespace engine
