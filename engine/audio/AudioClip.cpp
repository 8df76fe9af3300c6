/*
 * Validates and measures WAV bytes when loading, then converts them for the mixer on demand.
 * LoadFile decodes the sound only to learn its frame count and rate, and the clip keeps the
 * undecoded bytes. Chunk decodes those bytes again for each new mixer generation, so one clip can
 * serve devices opened one after another.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

#include "engine/audio/AudioRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string wav, int frames, int frequency)
    : wav_(std::move(wav)), frames_(frames), frequency_(frequency) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  std::string error;
  std::optional<std::string> bytes = File::Read(path, kMaxFileBytes, error);
  if (!bytes) {
    Log::Error(error);
    return nullptr;
  }
  SDL_AudioSpec wav{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The length of `bytes` fits an int: kMaxFileBytes keeps it small.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // The 1 makes SDL close the stream, on failure as well.
  if (!SDL_LoadWAV_RW(stream, 1, &wav, &samples, &length)) {
    Log::Error(Cat(path, ": not a readable WAV sound: ", SDL_GetError()));
    return nullptr;
  }
  SDL_FreeWAV(samples);
  // A frame is one sample for every channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
  // 44100 frames.
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (frameBytes == 0 || wav.freq <= 0) {
    Log::Error(Cat(path, ": a WAV sound without channels or sample rate"));
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(*bytes), static_cast<int>(length / frameBytes), wav.freq);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relative) {
  // Registering here lets Load work before any other audio set-up.
  RegisterAudioAssetLoaders();
  return Assets::Load<AudioClip>(relative);
}

long long AudioClip::LengthSamples(int rate) const {
  // Adding frequency_ - 1 rounds up: 100 frames at 48000 Hz last 91.875 samples at 44100, counted
  // as 92. The product needs 64 bits, as about 48700 frames at that rate already pass an int.
  return (static_cast<long long>(frames_) * rate + frequency_ - 1) / frequency_;
}

Mix_Chunk* AudioClip::Chunk(int mixerGeneration) {
  if (chunkGeneration_ == mixerGeneration) return chunk_;
  if (chunk_) Mix_FreeChunk(chunk_);
  // Recorded before converting, so a failure is remembered as a null chunk and neither retried nor
  // logged again for this generation.
  chunkGeneration_ = mixerGeneration;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav_.data(), static_cast<int>(wav_.size())), 1);
  if (!chunk_) Log::Error(Cat(Assets::PathOf(*this), ": the mixer cannot play it: ", Mix_GetError()));
  return chunk_;
}

}  // namespace engine
