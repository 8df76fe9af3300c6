/*
 * Moves a source between Stopped, Waiting and Playing by the module's sample clock. Enabling puts
 * it in a shared live list, which the module walks each frame, calling Advance to start a due
 * sound and update its volume. Play and PlayDelayed both begin with Stop, so a source has at most
 * one sound or pending start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
LiveList<AudioSource>& Live() {
  static LiveList<AudioSource> list;
  return list;
}
}  // namespace

// A copy is silent until played.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake) {}

// Leaving the list here keeps All() from holding a pointer to a destroyed source.
AudioSource::~AudioSource() {
  Stop();
  Live().Remove(slot_);
}

FieldTable AudioSource::Fields() {
  return FieldTable()
      .Add("clip", &AudioSource::clip)
      .Add("volume", &AudioSource::volume, 0.0, 1.0)
      .Add("loop", &AudioSource::loop)
      .Add("playOnAwake", &AudioSource::playOnAwake);
}

const std::vector<AudioSource*>& AudioSource::All() { return Live().Items(); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(long long delaySamples) {
  // Comes before the checks, so the old sound ends even when there is no clip or module to start a
  // new one.
  Stop();
  AudioModule* module = AudioModule::Current();
  if (!clip || !module) return;
  if (delaySamples <= 0) {
    StartNow(*module);
    return;
  }
  state_ = State::Waiting;
  startAt_ = module->Clock() + delaySamples;
}

void AudioSource::StartNow(AudioModule& module) {
  state_ = State::Playing;
  // Set whether or not a voice is obtained, so a silent source plays for the same time as an
  // audible one.
  endAt_ = module.Clock() + clip->LengthSamples(module.Rate());
  voice_ = module.Start(*clip, loop, volume);
}

void AudioSource::Stop() {
  if (AudioModule* module = AudioModule::Current(); module && state_ == State::Playing) module->Halt(voice_);
  state_ = State::Stopped;
  voice_ = {};
}

bool AudioSource::IsPlaying() const {
  const AudioModule* module = AudioModule::Current();
  // state_ stays Playing after a sound runs out; the clock comparison is what reports its end.
  return state_ == State::Playing && module && (loop || module->Clock() < endAt_);
}

void AudioSource::Advance(AudioModule& module) {
  // Starts on the first frame at or past startAt_: with startAt_ 6000 and frames at 5735 and 6470,
  // it starts at 6470, and its full length counts from there.
  if (state_ == State::Waiting && module.Clock() >= startAt_ && clip) StartNow(module);
  if (state_ == State::Playing) module.SetVolume(voice_, volume);
}

void AudioSource::OnEnable() {
  Live().Add(*this, slot_);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Live().Remove(slot_);
}

}  // namespace engine
