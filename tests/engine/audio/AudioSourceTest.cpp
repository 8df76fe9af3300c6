/*
 * Plays sources through an AudioModule and checks two views of the same sound: the source's own
 * IsPlaying, which follows the module's sample clock, and SDL_mixer's count of busy channels. The
 * fixture writes one short silent clip, and each test adds the module when it is ready, since the
 * log capture or driver setting must sometimes come first. Step advances frames and with them the
 * clock, so timings are exact in samples and do not depend on the device. Sources need the module
 * before they can play, and the fixture's length helpers read its rate.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioModule;
using engine::AudioSource;
using engine::GameObject;

// 0.2 s at 22050 Hz: 8820 output samples at 44100, about 12 frames of 1/60 s.
constexpr uint32_t kClipFrames = 4410;

class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAudioComponents();
    WriteAsset("sounds/beep.wav", testing_support::SilentWav(kClipFrames, 22050));
    clip_ = AudioClip::Load("sounds/beep.wav");
    ASSERT_NE(clip_, nullptr);
  }
  // Kept out of SetUp so that a test can prepare the log or the environment before the device is
  // opened. The engine owns the module and `audio_` just points to it; it is null until this has
  // run.
  void AddAudio() { audio_ = Engine().AddModule(std::make_unique<AudioModule>()); }

  // A source with the clip, on an object switched on after the fields are set.
  AudioSource& Source(bool playOnAwake = false) {
    GameObject& object = GameObject::Create("speaker");
    // Activation is what triggers playOnAwake, so the clip and the flag must be set while the
    // object is still off.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip_;
    source.playOnAwake = playOnAwake;
    object.SetActive(true);
    return source;
  }
  long long Length() const { return clip_->LengthSamples(audio_->Rate()); }
  // Steps frames until `source` stops playing, checking each frame against the clock; the frames taken.
  int PlaysUntil(const AudioSource& source, long long end) {
    int frames = 0;
    // Gives up one second of samples after `end`, so a source that never stops fails the test
    // instead of hanging it.
    for (; audio_->Clock() < end + audio_->Rate(); ++frames) {
      // The end is exclusive: on the frame where the clock equals `end` the source must already
      // report that it has stopped.
      EXPECT_EQ(source.IsPlaying(), audio_->Clock() < end) << "clock " << audio_->Clock() << ", end " << end;
      if (!source.IsPlaying()) break;
      Step();
    }
    return frames;
  }

  std::shared_ptr<AudioClip> clip_;
  AudioModule* audio_ = nullptr;
};

TEST_F(AudioSourceTest, OpensTheDummyDeviceAndPlaysThroughTheMixer) {
  // Created before the module so that a warning from opening the device is caught.
  engine::LogCapture log;
  AddAudio();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  ASSERT_TRUE(audio_->Audible());
  AudioSource& source = Source();
  source.Play();
  // Channel -1 makes SDL_mixer count the busy channels over the whole mixer, so 1 means one sound
  // in total.
  EXPECT_EQ(Mix_Playing(-1), 1);
  source.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StoppingASoundTheMixerHasEndedLeavesTheNextSoundOnItsChannel) {
  AddAudio();
  AudioSource& first = Source();
  AudioSource& second = Source();
  first.Play();
  Mix_HaltChannel(-1);  // as when the device has played it out before the clock says so
  second.Play();        // takes the freed channel
  // `first` still counts as playing by the clock, but its old channel now carries the sound of
  // `second`. Stop has to notice that the channel has changed hands before halting it.
  first.Stop();
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceIsSilentAndLeavesTheOriginalPlaying) {
  AddAudio();
  AudioSource& original = Source();
  original.loop = true;
  original.Play();
  GameObject& copy = engine::Instantiate(original.gameObject());
  AudioSource* copied = copy.GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip, original.clip);
  EXPECT_TRUE(copied->loop);
  EXPECT_FALSE(copied->IsPlaying());
  // The copy must not inherit the original's hold on a channel, or stopping the copy would silence
  // the original.
  copied->Stop();
  EXPECT_TRUE(original.IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(AudioSourceTest, ASoundFromAnEarlierModuleCannotStopOneOfTheNext) {
  // Built directly and not handed to the engine, so the test can destroy it while a source still
  // believes it is playing.
  auto first = std::make_unique<AudioModule>();
  AudioSource& stale = Source();
  stale.loop = true;
  stale.Play();
  // The old module has to be gone before the next one opens. The new sound may then get the same
  // channel number as the stale one, which is the case under test.
  first.reset();
  AddAudio();
  AudioSource& fresh = Source();
  fresh.Play();
  stale.Stop();
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenEnds) {
  AddAudio();
  AudioSource& source = Source();
  source.Play();
  // The end is taken from the clock at the moment of Play. 8820 samples at 735 a frame are 12
  // frames, and the bounds allow one either way.
  const int frames = PlaysUntil(source, audio_->Clock() + Length());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_GE(frames, 11);  // 0.2 s of 1/60 s frames
  EXPECT_LE(frames, 13);
}

TEST_F(AudioSourceTest, ALoopingSoundPlaysUntilStopped) {
  AddAudio();
  AudioSource& source = Source();
  source.loop = true;
  source.Play();
  Step(30);  // longer than the clip
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

struct Delay {
  long long samples;
};
void PrintTo(const Delay& delay, std::ostream* out) { *out << delay.samples << " samples"; }

class DelayedSoundTest : public AudioSourceTest, public ::testing::WithParamInterface<Delay> {};

TEST_P(DelayedSoundTest, StartsOnTheFrameItsDelayHasPassedAndNotBefore) {
  AddAudio();
  // Moves the clock off its starting value, so a delay measured from zero instead of from now
  // would be noticed.
  Step();
  AudioSource& source = Source();
  const long long start = audio_->Clock() + GetParam().samples;
  source.PlayDelayed(GetParam().samples);
  // No channel is taken while the delay runs; the mixer hears of the sound once it starts.
  EXPECT_EQ(Mix_Playing(-1), 0);
  while (audio_->Clock() < start) {
    EXPECT_FALSE(source.IsPlaying()) << "clock " << audio_->Clock() << " before " << start;
    Step();
  }
  // The sound lasts its length from the frame it started on.
  const long long end = audio_->Clock() + Length();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1);
  PlaysUntil(source, end);
}

// At 44100 samples a second a 1/60 s frame is 735 samples. Delays of 1, 734 and 735 therefore
// start after one step, 736 needs a second, and 44100 takes sixty.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedSoundTest,
                         ::testing::Values(Delay{1}, Delay{734}, Delay{735}, Delay{736}, Delay{44100}));

TEST_F(AudioSourceTest, StopBeforeADelayedStartCancelsIt) {
  AddAudio();
  AudioSource& source = Source();
  source.PlayDelayed(1000);
  source.Stop();
  // Five frames are 3675 samples, well past the 1000-sample delay, so a start that had not been
  // cancelled would show.
  Step(5);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAgainEachTimeTheObjectIsSwitchedOn) {
  AddAudio();
  AudioSource& source = Source(true);
  EXPECT_TRUE(source.IsPlaying());
  // The first pass of the loop below thus begins with a sound that has ended by itself, and the
  // later passes with one cut short after 3 of its 12 frames. Both must start again.
  PlaysUntil(source, audio_->Clock() + Length());
  for (int activation = 0; activation < 3; ++activation) {
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "activation " << activation;
    Step(3);  // switched off part-way through the sound
  }
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSound) {
  AddAudio();
  AudioSource& source = Source();
  source.loop = true;
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);
  source.gameObject().SetActive(true);
  EXPECT_FALSE(source.IsPlaying());  // without playOnAwake it stays quiet
}

TEST_F(AudioSourceTest, WithoutADeviceSoundsAreSilentButKeepTheirTiming) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  AddAudio();
  // The environment belongs to the whole process, so the driver name is put back as soon as the
  // module has read it; later tests need a device that opens.
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_FALSE(audio_->Audible());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(audio_->Rate(), AudioModule::kRate);

  AudioSource& source = Source();
  source.PlayDelayed(1500);
  // Two frames fall 30 samples short of the delay of 1500, and the third brings the clock to 2205.
  // The clock must advance at the fallback rate with no device to drive it.
  Step(2);  // 1470 samples
  EXPECT_FALSE(source.IsPlaying());
  Step();
  EXPECT_TRUE(source.IsPlaying());
  PlaysUntil(source, audio_->Clock() + Length());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  // The one warning came from opening the device; playing silently adds no more.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AudioSourceTest, SceneFilesSetItsFields) {
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "speaker", "components": [
    {"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.25, "loop": true, "playOnAwake": true}]}]})");
  AddAudio();
  ASSERT_TRUE(Engine().LoadSceneNow("First"));
  const auto* source = Engine().ActiveScene().Find("speaker")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // The same pointer, not just an equal clip: the scene's path resolves to the clip the fixture
  // already holds.
  EXPECT_EQ(source->clip, clip_);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->IsPlaying());  // played on activation, after its fields were set
}

TEST_F(AudioSourceTest, AVolumeOutsideZeroToOneIsRefused) {
  WriteAsset("scenes/First.json", R"({"objects": [{"name": "speaker", "components": [
    {"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 2}]}]})");
  // No module is added, so the refusal comes from reading the field and not from playing. One bad
  // value fails the whole scene load.
  engine::LogCapture log;
  EXPECT_FALSE(Engine().LoadSceneNow("First"));
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "volume"));
}

}  // namespace
