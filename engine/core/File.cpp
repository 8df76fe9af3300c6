/*
 * Moves whole files between memory and disk through POSIX descriptors. Read and Write signal
 * failure by their return value with a text in error, and clear error on success. Both loop,
 * because one system call may move only part of the bytes, and both retry a call that a signal
 * interrupted. Early returns need no cleanup, since Descriptor closes the file when it leaves
 * scope.
 */
#include "engine/core/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Text.h"

namespace engine {
namespace {
std::string Failure(const std::string& path, std::string_view what) { return Cat(path, ": ", what); }

// Reads errno, so call it right after the failing system call, before anything else can overwrite
// the value.
std::string SystemFailure(const std::string& path, std::string_view what) {
  return Failure(path, Cat(what, " (", std::strerror(errno), ")"));
}

// Sole owner of a descriptor; a copy would close the same number twice, possibly hitting a file
// opened in between.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Gives up the number before closing, so the destructor does not close it again even when close
  // fails.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};
}  // namespace

std::optional<std::string> File::Read(const std::string& path, size_t maxBytes, std::string& error) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return error = SystemFailure(path, "cannot open the file"), std::nullopt;
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return error = SystemFailure(path, "cannot read the file"), std::nullopt;
  if (S_ISDIR(info.st_mode)) return error = Failure(path, "cannot open: a folder, not a file"), std::nullopt;
  const auto tooLarge = [&] {
    error = Failure(path, Cat("larger than the limit of ", maxBytes, " bytes"));
    return std::nullopt;
  };
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return error = SystemFailure(path, "cannot read the file"), std::nullopt;
    if (n == 0) break;
    // Checked again per chunk, as a file can grow after fstat and a pipe has no size. With a limit
    // of 100000, a chunk of 65536 fits, but 34465 more makes 100001 and is refused.
    if (text.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    text.append(buffer, static_cast<size_t>(n));
  }
  error.clear();
  return text;
}

bool File::Write(const std::string& path, std::string_view bytes, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return error = Failure(path, "cannot write: a folder, not a file"), false;
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) return error = SystemFailure(path, "cannot write the file"), false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(file.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return error = SystemFailure(path, "cannot write the file"), false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  // Closed explicitly because close can report a delayed write error, which the destructor would
  // drop.
  if (!file.Close()) return error = SystemFailure(path, "cannot write the file"), false;
  error.clear();
  return true;
}

}  // namespace engine
