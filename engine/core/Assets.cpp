/*
 * Loads assets through per-type loaders and shares them from a cache keyed by type and relative
 * path. LoadAs looks in the cache first, then checks the path, finds the loader and runs it. A
 * failed load is not cached, so the next request tries again.
 */
#include "engine/core/Assets.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string root = ARCHIPELAGO_ASSETS;
// The type is part of the key, so one path can hold an asset of each type. The cache keeps its
// assets alive until they are replaced or cleared.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Object>> cache;
std::vector<std::string> loading;

// Pops in the destructor, so `loading` stays correct even when a loader throws; nested loads stack
// up.
struct LoadingScope {
  explicit LoadingScope(const std::string& relative) { loading.push_back(relative); }
  ~LoadingScope() { loading.pop_back(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
};
}  // namespace

// Affects later loads only; cached assets stay under their relative paths.
void Assets::SetRoot(std::string r) { root = r.empty() ? std::string(ARCHIPELAGO_ASSETS) : std::move(r); }

std::string Assets::Path(const std::string& relative) { return root + "/" + relative; }

std::map<std::type_index, std::function<std::shared_ptr<Object>(const std::string&)>>& Assets::Loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<Object>(const std::string&)>> loaders;
  return loaders;
}

std::shared_ptr<Object> Assets::LoadAs(std::type_index type, const std::string& relative) {
  const auto key = std::make_pair(type, relative);
  // Checked before the loader lookup, so an asset placed by ReplaceAs is found even for a type
  // without a loader.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // A plain text test: ".." is refused anywhere, even inside a file name.
  if (relative.find("..") != std::string::npos || (!relative.empty() && relative[0] == '/')) {
    Log::Error(Cat("Asset path leaves the assets folder: ", relative));
    return nullptr;
  }
  const auto loader = Loaders().find(type);
  if (loader == Loaders().end()) {
    Log::Error(Cat("No loader for the asset type of ", relative));
    return nullptr;
  }
  std::shared_ptr<Object> asset;
  {
    const LoadingScope scope(relative);
    asset = loader->second(Path(relative));
  }
  if (asset) cache[key] = asset;
  return asset;
}

void Assets::ReplaceAs(std::type_index type, const std::string& relative, std::shared_ptr<Object> asset) {
  cache[std::make_pair(type, relative)] = std::move(asset);
}

// Compares addresses across the whole cache, so the cost grows with it. An asset that was replaced
// or cleared gives an empty path.
std::string Assets::PathOf(const Object& asset) {
  for (const auto& [key, cached] : cache)
    if (cached.get() == &asset) return key.second;
  return {};
}

const std::vector<std::string>& Assets::Loading() { return loading; }

// Drops the cache's references only: assets held elsewhere live on, and the loaders stay
// registered.
void Assets::Clear() { cache.clear(); }

}  // namespace engine
