/*
 * Loads WAV files through AudioClip::Load and checks the lengths it reports and the files it
 * refuses. The first tests write silent WAVs of a known sample count, so each length can be worked
 * out by hand, and another loads the sounds the program itself uses. The parameterised suite
 * prepares a set of unusable files and loads one per case, expecting a null clip and a single
 * logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;

class AudioClipTest : public testing_support::EngineFixture {};

TEST_F(AudioClipTest, LoadsAWavAndKnowsItsLengthAtAnyOutputRate) {
  WriteAsset("sounds/tone.wav", testing_support::SilentWav(4410, 22050));
  engine::LogCapture log;
  const auto clip = AudioClip::Load("sounds/tone.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.2f);
  // Length in samples is given at the output rate, not the file's: 4410 / 22050 is 0.2 s, which is
  // 8820 samples at 44100 and 9600 at 48000.
  EXPECT_EQ(clip->LengthSamples(44100), 8820);
  EXPECT_EQ(clip->LengthSamples(22050), 4410);
  EXPECT_EQ(clip->LengthSamples(48000), 9600);
  EXPECT_EQ(AudioClip::Load("sounds/tone.wav"), clip);  // shared
}

TEST_F(AudioClipTest, LengthRoundsUpToAWholeOutputSample) {
  WriteAsset("sounds/odd.wav", testing_support::SilentWav(3, 22050));
  const auto clip = AudioClip::Load("sounds/odd.wav");
  ASSERT_NE(clip, nullptr);
  // Doubling the rate gives exactly 6, which must not be rounded up to 7 by a floating-point
  // remainder.
  EXPECT_EQ(clip->LengthSamples(44100), 6);
  EXPECT_EQ(clip->LengthSamples(48000), 7);  // 6.53 samples
}

TEST_F(AudioClipTest, EveryShippedSoundLoads) {
  // Nothing is written by this test, so the root has to be moved off the fixture's folder for the
  // names below to be found.
  engine::Assets::SetRoot({});
  for (const char* name : {"shot", "reload", "impact_metal", "impact_wood", "impact_concrete", "footstep"}) {
    const auto clip = AudioClip::Load(std::string("sounds/") + name + ".wav");
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->LengthSeconds(), 0.1f) << name;
    EXPECT_LT(clip->LengthSeconds(), 1.0f) << name;
  }
}

struct BadClip {
  std::string name;
  std::string expected;  // part of the error
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadClip;
// failures then show the file name instead of raw bytes.
void PrintTo(const BadClip& clip, std::ostream* out) { *out << clip.name; }

class BadClipTest : public AudioClipTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, IsRefusedWithOneErrorNamingTheFile) {
  WriteAsset("sounds/text.wav", "not a sound at all");
  // Thirty bytes end inside the 44-byte header, so the RIFF tag is present but the format block is
  // incomplete and there is no data block.
  WriteAsset("sounds/cut.wav", testing_support::SilentWav(100, 22050).substr(0, 30));
  std::filesystem::create_directories(engine::Assets::Path("sounds/folder.wav"));
  WriteAsset("sounds/huge.wav", "");
  // The file has to exist before it can be resized, hence the empty write. Growing it this way
  // needs no buffer of that size, and one byte over the limit tests the boundary itself.
  std::filesystem::resize_file(engine::Assets::Path("sounds/huge.wav"), AudioClip::kMaxFileBytes + 1);
  engine::LogCapture log;
  EXPECT_EQ(AudioClip::Load("sounds/" + GetParam().name), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& message = log.Entries().back().message;
  EXPECT_NE(message.find("sounds/" + GetParam().name), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadClipTest,
                         ::testing::Values(BadClip{"missing.wav", "cannot open"},
                                           BadClip{"text.wav", "not a readable WAV"},
                                           BadClip{"cut.wav", "not a readable WAV"}, BadClip{"folder.wav", "a folder"},
                                           BadClip{"huge.wav", "larger than the limit"}));

}  // namespace
