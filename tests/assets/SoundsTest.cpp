// The four sound effects decode to short, clean sounds: audible, not
// clipped, centred on zero, and fading out to silence instead of being cut
// off (which clicks).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/assets/BuiltData.h"
#include "tests/assets/TestPaths.h"
#include "tests/support/NamedCase.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

constexpr int kRate = 44100;

struct SoundCase {
    std::string name;
    double maxSeconds;  // decoded, with the few milliseconds MP3 frames add
};

class SoundTest : public testing::TestWithParam<SoundCase> {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_AUDIO);
        opened_ = Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) {
            Mix_CloseAudio();
        }
        SDL_Quit();
    }

    static bool opened_;
};

bool SoundTest::opened_ = false;

// Peak amplitude (0..1) of the samples [begin, end).
double Peak(const Sint16* samples, size_t begin, size_t end) {
    int peak = 0;
    for (size_t i = begin; i < end; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak / 32768.0;
}

double Mean(const Sint16* samples, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += samples[i];
    }
    return sum / static_cast<double>(count) / 32768.0;
}

TEST_P(SoundTest, IsShortAudibleAndClean) {
    ASSERT_TRUE(opened_) << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 1);

    const BuiltData data(kResourceRoot, pexiro::settings::kArchivePassword);
    const auto bytes = data.read("Data/" + GetParam().name, kEnglishSearch);
    ASSERT_TRUE(bytes) << GetParam().name;
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    ASSERT_TRUE(chunk) << Mix_GetError();

    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    const double seconds = static_cast<double>(count) / rate;
    const size_t edge = static_cast<size_t>(rate / 500);  // 2 ms
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, GetParam().maxSeconds);
    ASSERT_GT(count, 2 * edge);
    const double peak = Peak(samples, 0, count);
    EXPECT_GT(peak, 0.25) << "too quiet";
    EXPECT_LT(peak, 0.98) << "clipped";
    EXPECT_LT(Peak(samples, count - edge, count), 0.02) << "is cut off at the end";
    EXPECT_LT(std::abs(Mean(samples, count)), 0.01) << "is off centre";
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundTest,
                         testing::Values(SoundCase{"click.mp3", 0.15}, SoundCase{"pop.mp3", 0.25},
                                         SoundCase{"pop02.mp3", 0.8}, SoundCase{"finish.mp3", 1.3}),
                         [](const auto& testCase) {
                             return testCase.param.name.substr(0, testCase.param.name.find('.'));
                         });

}  // namespace
}  // namespace assets_test
