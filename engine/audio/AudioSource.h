#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/gfx/LiveList.h"

namespace engine {

class AudioClip;

// Plays its clip through the audio module (without one it stays silent and never plays). With
// `playOnAwake` the clip plays each time the source becomes active and enabled, so a pooled object
// switched off and on sounds again; becoming inactive stops it. Timing follows the module's
// sample clock: a sound plays for its clip's length, or until stopped when it loops.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = true;

  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  static FieldTable Fields();
  static const std::vector<AudioSource*>& All();

  // Starts the clip from its beginning now, ending a sound already playing.
  void Play();
  // Starts it at the first frame after `delaySamples` output samples (at the module's rate) have passed;
  // IsPlaying turns true then.
  void PlayDelayed(long long delaySamples);
  void Stop();
  bool IsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioModule;
  void Advance(AudioModule& module);  // the module's frame: starts a due sound, follows the volume
  void StartNow(AudioModule& module);

  enum class State { Stopped, Waiting, Playing };
  State state_ = State::Stopped;
  long long startAt_ = 0;  // Waiting: the clock value to start at
  long long endAt_ = 0;    // Playing, not looping: the clock value the sound ends at
  AudioModule::Voice voice_;
  LiveList<AudioSource>::Slot slot_;
};

}  // namespace engine
