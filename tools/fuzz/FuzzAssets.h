#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/File.h"

namespace fuzz {

// An assets folder of the fuzzer's own: the shipped materials, textures and shaders (linked, so an input can name
// them), and the input written at a path of its own. Each input is loaded afresh through the assets cache, as the
// game loads it.
class FuzzAssets {
 public:
  FuzzAssets() : root_(std::filesystem::temp_directory_path() / ("archipelago-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);  // left by an earlier run of the same process id
    for (const char* folder : {"blocksets", "materials", "textures", "shaders"}) {
      const std::filesystem::path shipped = std::filesystem::path(ARCHIPELAGO_ASSETS) / folder;
      std::filesystem::create_directories(root_ / folder);
      for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::create_symlink(entry.path(), root_ / folder / entry.path().filename());
    }
    engine::Assets::SetRoot(root_.string());
    static const std::filesystem::path removed = root_;
    std::atexit([] { std::filesystem::remove_all(removed); });
  }

  // Writes the input at `relative` and empties the cache so that the next load reads it.
  void Put(const std::string& relative, const uint8_t* data, size_t size) const {
    std::string error;
    if (!engine::File::Write(engine::Assets::Path(relative), {reinterpret_cast<const char*>(data), size}, error))
      std::abort();
    engine::Assets::Clear();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace fuzz
