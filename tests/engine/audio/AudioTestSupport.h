#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A 16-bit mono PCM WAV of `frames` silent samples at `rate`.
inline std::string SilentWav(uint32_t frames, uint32_t rate) {
  std::string bytes;
  const auto put = [&bytes](uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes += "RIFF";
  put(36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(frames * 2, 4);
  bytes.append(frames * 2, '\0');
  return bytes;
}

}  // namespace testing_support
