#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and writes for everything that comes from or goes to outside the program.
// Errors are texts that begin with the path, ready for the log or the console.
class File {
 public:
  // The file's bytes. Refuses a folder, and anything longer than `maxBytes` before reading it
  // (a device or pipe without a size is read up to the limit and refused beyond it).
  static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& error);
  // Replaces the file's contents; a short write (a full disk) or a failed close is an error.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
