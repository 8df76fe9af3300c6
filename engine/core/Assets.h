#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Packaged resources by path relative to the assets folder, loaded once and shared.
class Assets {
 public:
  static void SetRoot(std::string root);  // empty: the source tree's assets folder
  static std::string Path(const std::string& relative);

  // A loader turns a full path into an asset, or null after logging why.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& fullPath)>;
  template <class T>
  static void SetLoader(Loader<T> loader) {
    Loaders()[typeid(T)] = [loader](const std::string& path) -> std::shared_ptr<Object> { return loader(path); };
  }

  // The asset at that relative path, loading it on first use; null when it cannot be loaded.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& relative) {
    return std::dynamic_pointer_cast<T>(LoadAs(typeid(T), relative));
  }
  static std::shared_ptr<Object> LoadAs(std::type_index type, const std::string& relative);
  // Puts `asset` in the place of the one loaded from that path, for a file read again while running.
  template <class T>
  static void Replace(const std::string& relative, std::shared_ptr<T> asset) {
    ReplaceAs(typeid(T), relative, std::move(asset));
  }
  static void ReplaceAs(std::type_index type, const std::string& relative, std::shared_ptr<Object> asset);
  // The relative path `asset` was loaded from; empty when it is no loaded asset.
  static std::string PathOf(const Object& asset);
  // The relative paths being loaded now, outermost first: a loader may load further assets.
  static const std::vector<std::string>& Loading();
  static void Clear();

 private:
  static std::map<std::type_index, std::function<std::shared_ptr<Object>(const std::string&)>>& Loaders();
};

}  // namespace engine
