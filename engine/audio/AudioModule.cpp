/*
 * Opens the mixer, counts time in output samples and plays clips on mixer channels. BeginFrame
 * moves the clock before it advances the sources, so they compare their start times with the new
 * value. Start returns a Voice that pairs a channel with a unique id, and SetVolume and Halt
 * ignore a voice whose channel has since gone to another sound. Without a device Start returns an
 * empty voice while the clock runs on.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioModule* current = nullptr;
int openings = 0;      // tells a clip's converted copy from one made for an earlier device
long long voices = 0;  // unique across modules: a source may outlive the module it played on

// Maps 0..1 to the mixer's whole steps, clamping first: 0.5 becomes 64 of 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioModule::AudioModule() {
  current = this;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(Cat("Audio: no sound device (", SDL_GetError(), "); sounds are silent"));
    return;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(Cat("Audio: cannot open the sound device (", Mix_GetError(), "); sounds are silent"));
    // Undoes the initialization here, because the destructor returns early while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  generation_ = ++openings;
  // Reads back the rate in use, so that the clock and clip lengths count the same samples.
  Mix_QuerySpec(&rate_, nullptr, nullptr);
  // Ids start at 1, so 0 marks a channel that has not been used.
  channelVoices_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
}

AudioModule::~AudioModule() {
  // Destroying an older module leaves a newer one current.
  if (current == this) current = nullptr;
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioModule* AudioModule::Current() { return current; }

void AudioModule::BeginFrame() {
  // The fraction carries over so that rounding does not build up: 736.47 samples move the clock by
  // 736 and leave 0.47 for the next frame.
  pendingSamples_ += static_cast<double>(Time::UnscaledDelta()) * rate_;
  const double whole = std::floor(pendingSamples_);
  clock_ += static_cast<long long>(whole);
  pendingSamples_ -= whole;
  // Walks a copy, so a change to the live list does not invalidate the iteration.
  for (AudioSource* source : std::vector<AudioSource*>(AudioSource::All())) source->Advance(*this);
}

AudioModule::Voice AudioModule::Start(AudioClip& clip, bool loop, float volume) {
  if (!open_) return {};
  Mix_Chunk* chunk = clip.Chunk(generation_);
  if (!chunk) return {};
  // The first -1 asks for any free channel; as a loop count, -1 repeats without end and 0 plays
  // once.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoices_.size())) return {};
  Mix_Volume(channel, MixerVolume(volume));
  const Voice voice{channel, ++voices};
  channelVoices_[static_cast<size_t>(channel)] = voice.id;
  return voice;
}

// If voice 7 played on channel 3 and voice 9 started there later, voice 7 no longer owns it. A
// finished sound still owns its channel until another starts on it.
bool AudioModule::Owns(const Voice& voice) const {
  return voice.channel >= 0 && voice.channel < static_cast<int>(channelVoices_.size()) &&
         channelVoices_[static_cast<size_t>(voice.channel)] == voice.id;
}

void AudioModule::SetVolume(const Voice& voice, float volume) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioModule::Halt(const Voice& voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

}  // namespace engine
