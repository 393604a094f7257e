// The audio engine on SDL's silent driver: effects decode, play and get ids;
// unloadable files play nothing and are reported once.
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>  // std::nanf
#include <cstdint>
#include <cstdlib>  // getenv, setenv, unsetenv
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"

namespace {

using engine::AudioEngine;
using engine::AudioOutput;
using engine::FileUtils;
using pexiro::testing::TempDir;

// A mono 16-bit PCM WAV file of silence.
std::string wavFile(double seconds) {
    constexpr std::uint32_t kRate = 22050;
    // Rounded down to whole samples before doubling, so the size is always even: 0.1 s gives 2205
    // samples and 4410 bytes, 5 s gives 220500 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * kRate) * 2;
    std::string out;
    // WAV numbers are stored lowest byte first. Shifting gives that on any machine: 22050 is
    // 0x5622 and is written as 22 56 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto put16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk with
    // its header, 8 for the data chunk's header, then the samples.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    // Length of the format fields that follow, up to "data".
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // Bytes per second: 22050 samples of 2 bytes make 44100.
    put32(kRate * 2);
    // Bytes in one sample over all channels, then bits in one sample; for one 16-bit channel these
    // are 2 and 16.
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

// Counts line ends, so a last line without one is not included.
int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

class AudioEngineTest : public ::testing::Test {
  protected:
    // FileUtils is one instance shared by the whole program, so it is reset before the root is
    // set. broken.mp3 exists but cannot be decoded, which is a different failure from a missing
    // file.
    void SetUp() override {
        FileUtils::resetInstance();
        FileUtils::instance().setResourceRoot(root.path());
        root.write("Data/click.wav", wavFile(0.1));
        root.write("Data/long.wav", wavFile(5.0));
        root.write("Data/broken.mp3", "this is not a sound file at all");
    }
    // Keeps this test's folder and archive from staying set for the next test.
    void TearDown() override { FileUtils::resetInstance(); }

    TempDir root;
};

TEST_F(AudioEngineTest, SilentBackendPlaysAndHandsOutDistinctIds) {
    AudioEngine audio(AudioOutput::Silent);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_TRUE(audio.preloadEffect("Data/click.wav"));
    const std::uint32_t first = audio.playEffect("Data/click.wav");
    const std::uint32_t second = audio.playEffect("Data/click.wav", 2.f, -1.f, 0.5f);
    const std::uint32_t third = audio.playEffect("Data/click.wav", 0.5f, 1.f, 1.f);
    EXPECT_NE(first, AudioEngine::kNoEffect);
    EXPECT_NE(second, AudioEngine::kNoEffect);
    EXPECT_NE(third, AudioEngine::kNoEffect);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    // Only the three plays are recorded, not the preload. The oldest comes first, so index 1 is
    // the second play.
    ASSERT_EQ(audio.recentPlayRequests().size(), 3u);
    EXPECT_EQ(audio.recentPlayRequests()[1].name, "Data/click.wav");
    EXPECT_EQ(audio.recentPlayRequests()[1].id, second);
}

TEST_F(AudioEngineTest, EffectFromTheArchivePlays) {
    ASSERT_TRUE(pexiro::testing::writeArchive(root.file("Resources.zip"),
                                              {{"Data/pop.wav", wavFile(0.1)}}, "Px4r!9Qz"));
    // pop.wav lies in the archive and not in the folder, so the effect can only play if its bytes
    // come through FileUtils from the archive.
    ASSERT_TRUE(FileUtils::instance().setArchive("Resources.zip", "Px4r!9Qz"));
    AudioEngine audio(AudioOutput::Silent);
    EXPECT_NE(audio.playEffect("Data/pop.wav"), AudioEngine::kNoEffect);
}

TEST_F(AudioEngineTest, UnloadableFilePlaysNothingAndIsReportedOnce) {
    AudioEngine audio(AudioOutput::Silent);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("Data/broken.mp3"), AudioEngine::kNoEffect);
        EXPECT_EQ(audio.playEffect("Data/missing.mp3"), AudioEngine::kNoEffect);
    }
    EXPECT_FALSE(audio.preloadEffect("Data/broken.mp3"));
    // Seven attempts, six plays and a preload, but one line for each of the two files.
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 2);
    // Failed plays are recorded too, with kNoEffect as their id. The last entry is still the
    // missing file, since the preload after it adds none.
    EXPECT_EQ(audio.recentPlayRequests().back().name, "Data/missing.mp3");
    EXPECT_EQ(audio.recentPlayRequests().back().id, AudioEngine::kNoEffect);
}

TEST_F(AudioEngineTest, PreloadOfAMissingFileIsQuietButPlayingItIsReportedOnce) {
    AudioEngine audio(AudioOutput::Silent);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.preloadEffect("Data/never_shipped.mp3"));
    EXPECT_FALSE(audio.preloadEffect("Data/never_shipped.mp3"));
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 0);
    ::testing::internal::CaptureStderr();
    // The quiet preloads must not mark the file as reported, or this first play would be silent as
    // well.
    EXPECT_EQ(audio.playEffect("Data/never_shipped.mp3"), AudioEngine::kNoEffect);
    EXPECT_EQ(audio.playEffect("Data/never_shipped.mp3"), AudioEngine::kNoEffect);
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

TEST_F(AudioEngineTest, WhenEveryChannelIsBusyNothingMoreIsPlayed) {
    AudioEngine audio(AudioOutput::Silent);
    // The five-second effect keeps the early channels from running out while the later ones are
    // filled.
    for (int i = 0; i < AudioEngine::kChannelCount; ++i) {
        ASSERT_NE(audio.playEffect("Data/long.wav"), AudioEngine::kNoEffect) << i;
    }
    EXPECT_EQ(audio.playEffect("Data/long.wav"), AudioEngine::kNoEffect);
    audio.stopAllEffects();
    EXPECT_NE(audio.playEffect("Data/long.wav"), AudioEngine::kNoEffect);
}

TEST_F(AudioEngineTest, EffectsPlayUntilTheyEndOrStop) {
    AudioEngine pending(AudioOutput::Pending);
    pending.playEffect("Data/long.wav");
    EXPECT_FALSE(pending.effectsPlaying());  // nothing reaches an output

    AudioEngine audio(AudioOutput::Silent);
    EXPECT_FALSE(audio.effectsPlaying());
    audio.playEffect("Data/long.wav");
    audio.pauseAllEffects();
    // Paused effects still count as playing; only stopping them or reaching their end changes
    // that.
    EXPECT_TRUE(audio.effectsPlaying());
    audio.stopAllEffects();
    EXPECT_FALSE(audio.effectsPlaying());

    // The silent driver plays in real time: a tenth of a second ends soon.
    audio.playEffect("Data/click.wav");
    EXPECT_TRUE(audio.effectsPlaying());
    // Waits up to 300 times 10 ms, about 3 seconds, but leaves as soon as the effect ends, so a
    // slow machine has time to spare.
    for (int waited = 0; waited < 300 && audio.effectsPlaying(); ++waited) {
        SDL_Delay(10);
    }
    EXPECT_FALSE(audio.effectsPlaying());
}

TEST_F(AudioEngineTest, RecordKeepsOnlyTheLatestRequests) {
    AudioEngine audio(AudioOutput::Silent);
    for (std::size_t i = 0; i < AudioEngine::kRecordLength + 5; ++i) {
        // The first five requests carry another name. With five more requests than the record
        // holds, exactly those must drop out, leaving a click at the front.
        audio.playEffect(i < 5 ? "Data/missing.mp3" : "Data/click.wav");
        // Frees the channel again, so that the number of channels has no part in this test.
        audio.stopAllEffects();
    }
    ASSERT_EQ(audio.recentPlayRequests().size(), AudioEngine::kRecordLength);
    EXPECT_EQ(audio.recentPlayRequests().front().name, "Data/click.wav");
}

TEST_F(AudioEngineTest, VolumesAreClampedAndNotANumberIsIgnored) {
    AudioEngine audio(AudioOutput::Silent);
    audio.setEffectsVolume(1.5f);
    EXPECT_EQ(audio.effectsVolume(), 1.f);
    audio.setEffectsVolume(-1.f);
    EXPECT_EQ(audio.effectsVolume(), 0.f);
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.25f);
    audio.setBackgroundMusicVolume(3.f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.f);
    // NaN compares false with every number, so an ordinary clamp would let it through. The volume
    // must stay at the 1 left by the call before.
    audio.setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.f);
    // For an effect, NaN arguments do not stop it from playing.
    EXPECT_NE(audio.playEffect("Data/click.wav", std::nanf(""), std::nanf(""), std::nanf("")),
              AudioEngine::kNoEffect);
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.backgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.backgroundMusicPaused());
}

TEST_F(AudioEngineTest, DummyDriverFromTheEnvironmentIsNoDevice) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Asks for a real device, but the dummy driver must count as none while effects still get
        // ids. The block ends the engine before the variable is put back.
        AudioEngine audio(AudioOutput::Device);
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_NE(audio.playEffect("Data/click.wav"), AudioEngine::kNoEffect);
    }
    // An unset variable differs from an empty one, so it is removed again if it was not there
    // before.
    if (saved) {
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
