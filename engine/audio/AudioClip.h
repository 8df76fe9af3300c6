#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Object.h"

struct Mix_Chunk;

namespace engine {

// A sound decoded from a WAV file's bytes. It keeps the bytes and makes the mixer's copy, in the
// mixer's format, when first played on an open device.
class AudioClip : public Object {
 public:
  AudioClip(std::string wav, int frames, int frequency);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip() override;

  // Checked before reading the file.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // A WAV by full path; null after logging why.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
  // A clip under the assets folder ("sounds/shot.wav"), loaded once and shared.
  static std::shared_ptr<AudioClip> Load(const std::string& relative);

  float LengthSeconds() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  // The length in output samples at `rate`, rounded up.
  long long LengthSamples(int rate) const;
  // Null when the mixer cannot convert it (logged once).
  Mix_Chunk* Chunk(int mixerGeneration);

 private:
  std::string wav_;
  int frames_;
  int frequency_;
  Mix_Chunk* chunk_ = nullptr;
  int chunkGeneration_ = -1;
};

}  // namespace engine
