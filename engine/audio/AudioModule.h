#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;

// Opens the sound device once and keeps the clock that audio sources follow: output samples at
// Rate(), advanced by each frame's unscaled time, so that timing is the same with or without a
// device. When the device cannot open, one warning is logged and every sound is silent while
// sources still play for their clips' lengths. The most recently created module is the one sources use.
class AudioModule : public EngineModule {
 public:
  AudioModule();
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  static AudioModule* Current();

  static constexpr int kRate = 44100;   // asked of the device; the silent clock runs at it
  static constexpr int kChannels = 32;  // sounds at once; further ones are silent

  void BeginFrame() override;  // advances the clock, then starts and ends the sources' sounds

  bool Audible() const { return open_; }
  int Rate() const { return rate_; }
  long long Clock() const { return clock_; }

  // A sound on a mixer channel, told apart from later sounds on the same channel.
  struct Voice {
    int channel = -1;
    long long id = 0;
  };
  // An inaudible voice when silent, the clip cannot be converted or no channel is free.
  Voice Start(AudioClip& clip, bool loop, float volume);
  void SetVolume(const Voice& voice, float volume);
  void Halt(const Voice& voice);

 private:
  bool Owns(const Voice& voice) const;

  bool open_ = false;
  int rate_ = kRate;
  int generation_ = 0;
  long long clock_ = 0;
  double pendingSamples_ = 0;  // the fraction of a sample not yet counted
  std::vector<long long> channelVoices_;
};

}  // namespace engine
