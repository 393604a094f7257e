// The widget and sound helpers: pictures from the frame cache or from files,
// icons centred on their face, nine-patch boxes, icon buttons, number
// formatting, and the two volumes with their mute rule.
#include "services/Widgets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderResources.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::AudioEngine;
using engine::AudioOutput;
using engine::FileUtils;
using engine::RenderResources;
using pexiro::testing::TempDir;
using test_support::PrintTo;

// A BMP file of one colour (SDL_image reads BMP as well as PNG).
std::string bmpFile(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The value is written straight as an ARGB pixel, and its top byte 0xFF makes the picture
    // opaque.
    SDL_FillRect(surface, nullptr, 0xFF4080C0u);
    // Four bytes a pixel plus 1024 for the BMP headers: 120 x 120 gives 57600 + 1024 = 58624
    // bytes. A memory stream cannot grow, so the buffer has to hold the whole file from the start.
    std::vector<char> bytes(static_cast<std::size_t>(width * height * 4 + 1024));
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 leaves the stream open, because its position is still needed on the next
    // line.
    SDL_SaveBMP_RW(surface, out, 0);
    // After saving, the stream stands at the end of the file, so its position is the file's
    // length; the unused tail of the buffer is left out of the result.
    const auto written = static_cast<std::size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return std::string(bytes.data(), written);
}

// A WAV file of silence: mono, 16-bit PCM at 22050 Hz.
std::string wavFile(double seconds) {
    // Cutting to whole samples before doubling keeps the byte count even, as 16-bit samples need:
    // 0.1 s gives 2205 samples and 4410 bytes, 5 s gives 220500 bytes.
    const auto data = static_cast<std::uint32_t>(seconds * 22050) * 2;
    // Each header part: a four-letter tag or a little-endian number of `bytes`.
    struct Part {
        // Null marks a number. Tag parts carry 0 bytes, so the number loop adds nothing after
        // them.
        const char* tag;
        std::uint32_t value;
        int bytes;
    };
    // The parts add up to 44 bytes. The RIFF size counts what follows its own field, 44 - 8 = 36
    // plus the samples, and 44100 is the byte rate, 22050 samples of 2 bytes.
    const Part header[] = {{"RIFF", 0, 0},      {nullptr, 36 + data, 4}, {"WAVEfmt ", 0, 0},
                           {nullptr, 16, 4},    {nullptr, 1, 2},         {nullptr, 1, 2},
                           {nullptr, 22050, 4}, {nullptr, 44100, 4},     {nullptr, 2, 2},
                           {nullptr, 16, 2},    {"data", 0, 0},          {nullptr, data, 4}};
    std::string out;
    for (const Part& part : header) {
        if (part.tag != nullptr) {
            out += part.tag;
        }
        for (int i = 0; i < part.bytes; ++i) {
            // The lowest byte goes first: 22050 is 0x5622, so it is written as 22 56 00 00.
            out += static_cast<char>((part.value >> (8 * i)) & 0xFF);
        }
    }
    // Signed 16-bit samples are silent at zero.
    out.append(data, '\0');
    return out;
}

// Gives each test fresh file, render and audio singletons over a temporary resource folder. The
// volumes are set through free functions and reach the engine, so they are brought back to 1 on
// both sides of a test; otherwise a muted case could silence the next one.
class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::resetInstance();
        FileUtils::instance().setResourceRoot(root.path());
        // The three pictures differ in size, so a test can tell from a sprite's size which one it
        // was given.
        root.write("face.bmp", bmpFile(120, 120));
        root.write("icon.bmp", bmpFile(64, 48));
        root.write("box.bmp", bmpFile(90, 90));
        // Sounds lie under Data/ while the tests ask for the bare name: playing "tone.wav" is
        // expected to request "Data/tone.wav".
        root.write("Data/tone.wav", wavFile(0.1));
        root.write("Data/long.wav", wavFile(5.0));
        RenderResources::resetInstance();
        AudioEngine::resetInstance(AudioOutput::Silent);
        // Set after the engine is replaced, so that the new engine is the one that receives both
        // volumes.
        SetSfxVol(1.f);
        SetMusVol(1.f);
    }
    void TearDown() override {
        SetSfxVol(1.f);
        SetMusVol(1.f);
        AudioEngine::resetInstance();
        RenderResources::resetInstance();
        FileUtils::resetInstance();
    }

    static AudioEngine& audio() { return AudioEngine::instance(); }
    static engine::SpriteFrameCache& frames() { return RenderResources::instance().spriteFrames(); }

    // GoogleTest builds a new fixture for each test and destroys it after TearDown, so the folder
    // outlives the singletons that were pointed at it.
    TempDir root;
};

// ---- pictures -------------------------------------------------------------------

TEST_F(WidgetsTest, PictureFromFileIsCachedUnderItsNameAndServedFromTheCacheNextTime) {
    ASSERT_EQ(frames().frame("face.bmp"), nullptr);
    engine::RefPtr<engine::Sprite> first = CreateSpriteA("face.bmp", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentSize(), (engine::Size{120.f, 120.f}));
    ASSERT_NE(frames().frame("face.bmp"), nullptr);

    // Once cached, the file is no longer read: the cached frame is served.
    root.write("face.bmp", bmpFile(10, 10));
    // With the loaded textures dropped as well, a second read of the file would show up as a 10 x
    // 10 sprite.
    RenderResources::instance().textures().clear();
    engine::RefPtr<engine::Sprite> second = CreateSpriteA("face.bmp", true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentSize(), (engine::Size{120.f, 120.f}));
    EXPECT_EQ(second->spriteFrame().picture, first->spriteFrame().picture);
}

TEST_F(WidgetsTest, PictureLoadedWithoutCachingLeavesTheFrameCacheAlone) {
    ASSERT_TRUE(CreateSpriteA("face.bmp", false));
    EXPECT_EQ(frames().frame("face.bmp"), nullptr);
}

TEST_F(WidgetsTest, FrameCacheWinsOverAFileOfTheSameName) {
    engine::RefPtr<engine::Sprite> icon = engine::Sprite::create("icon.bmp");
    ASSERT_TRUE(icon);
    // Puts the 64 x 48 icon frame under the name of the 120 x 120 file, so the size checked below
    // tells which source was used.
    ASSERT_TRUE(frames().addFrame("face.bmp", icon->spriteFrame()));
    engine::RefPtr<engine::Sprite> sprite = CreateSpriteA("face.bmp", true);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), (engine::Size{64.f, 48.f}));
}

TEST_F(WidgetsTest, MissingPictureGivesNullAndCachesNothing) {
    EXPECT_FALSE(CreateSpriteA("nowhere.png", true));
    EXPECT_EQ(frames().frame("nowhere.png"), nullptr);
}

struct IconCase {
    const char* name;
    float scaleX;
    float scaleY;
    float rotation;
};

// WidgetsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AddIconTest : public WidgetsTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(AddIconTest, IconSitsAtTheCentreOfTheFaceWhateverItsScale) {
    const IconCase& c = GetParam();
    engine::RefPtr<engine::Sprite> face = CreateSpriteA("face.bmp", true);
    ASSERT_TRUE(face);
    face->setScale(c.scaleX, c.scaleY);
    face->setRotation(c.rotation);
    engine::RefPtr<engine::Sprite> icon = AddIcon(face.get(), "icon.bmp", 100);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->parent(), face.get());
    EXPECT_EQ(icon->tag(), 100);
    EXPECT_EQ(icon->zOrder(), 0);
    // Half of the face's unscaled 120 x 120 size. A child's position is in its parent's own space,
    // so a face doubled to 240 on screen still expects 60 and not 120, and turning the face
    // changes nothing either.
    EXPECT_EQ(icon->position(), (engine::Vec2{60.f, 60.f}));
    EXPECT_EQ(face->childByTag(100), icon.get());
}

INSTANTIATE_TEST_SUITE_P(Faces, AddIconTest,
                         ::testing::Values(IconCase{"Unscaled", 1.f, 1.f, 0.f},
                                           IconCase{"Doubled", 2.f, 2.f, 0.f},
                                           IconCase{"Halved", 0.5f, 0.5f, 0.f},
                                           IconCase{"Stretched", 1.5f, 0.6f, 0.f},
                                           IconCase{"Turned", 1.f, 1.f, -90.f}),
                         test_support::CaseName{});

TEST_F(WidgetsTest, MissingIconAddsNothing) {
    engine::RefPtr<engine::Sprite> face = CreateSpriteA("face.bmp", true);
    ASSERT_TRUE(face);
    EXPECT_FALSE(AddIcon(face.get(), "nowhere.png", 100));
    EXPECT_TRUE(face->children().empty());
    // A null face is an accepted input too and gives a null icon, even though the picture exists.
    EXPECT_FALSE(AddIcon(nullptr, "icon.bmp", 100));
}

TEST_F(WidgetsTest, NinePatchBoxTakesThePreferredSizeFromCacheOrFile) {
    engine::RefPtr<engine::NinePatch> fromFile = Create9Box("box.bmp", 640, 568, false);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->preferredSize(), (engine::Size{640.f, 568.f}));
    EXPECT_EQ(fromFile->pictureName(), "box.bmp");

    // Caching the picture as a sprite frame first lets the next box, made with the default last
    // argument, find it by name.
    ASSERT_TRUE(CreateSpriteA("box.bmp", true));
    engine::RefPtr<engine::NinePatch> fromCache = Create9Box("box.bmp", 852, 568);
    ASSERT_TRUE(fromCache);
    EXPECT_EQ(fromCache->preferredSize(), (engine::Size{852.f, 568.f}));
    // Both routes must end at the same loaded picture, not at two copies of it.
    EXPECT_EQ(fromCache->spriteFrame().picture, fromFile->spriteFrame().picture);
}

TEST_F(WidgetsTest, MissingNinePatchPictureGivesAPlainBoxOfThePreferredSize) {
    engine::RefPtr<engine::NinePatch> box = Create9Box("nowhere.png", 250, 138, true);
    ASSERT_TRUE(box) << "a panel or button must keep its size without the sprite sheet";
    EXPECT_EQ(box->preferredSize(), (engine::Size{250.f, 138.f}));
    EXPECT_EQ(box->pictureName(), "nowhere.png");
}

TEST_F(WidgetsTest, IconButtonShowsThePictureAndCallsItsHandler) {
    // Records who sent each press. It is declared before the button, so it is destroyed after it
    // and the handler's target stays valid for the button's whole life in this test.
    struct Target {
        void pressed(engine::Node* sender) { senders.push_back(sender); }
        std::vector<engine::Node*> senders;
    } target;
    engine::RefPtr<engine::MenuItem> button =
        CreateIconButton("face.bmp", "", &target, &Target::pressed);
    ASSERT_TRUE(button);
    auto* face = dynamic_cast<engine::Sprite*>(button->normalFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "face.bmp");
    EXPECT_TRUE(face->children().empty()) << "an empty icon name adds no icon";
    EXPECT_EQ(button->contentSize(), (engine::Size{120.f, 120.f}));
    button->activate();
    ASSERT_EQ(target.senders.size(), 1u);
    // The handler receives the button itself as sender, not the face sprite inside it.
    EXPECT_EQ(target.senders[0], button.get());
}

TEST_F(WidgetsTest, IconButtonWithAnIconPutsItOnTheFace) {
    engine::RefPtr<engine::MenuItem> button = CreateIconButton("face.bmp", "icon.bmp", nullptr);
    ASSERT_TRUE(button);
    ASSERT_NE(button->normalFace(), nullptr);
    // The icon is looked up by tag 100, the tag that CreateIconButton gives it.
    const engine::Node* icon = button->normalFace()->childByTag(100);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->position(), (engine::Vec2{60.f, 60.f}));
}

TEST_F(WidgetsTest, ButtonWithoutItsPictureKeepsATappableStandInFace) {
    EXPECT_FALSE(CreateSpriteA("nowhere.png", true)) << "the plain sprite helper still says no";
    int presses = 0;
    engine::RefPtr<engine::MenuItem> button =
        CreateIconButton("nowhere.png", "", [&presses](engine::Node*) { ++presses; });
    ASSERT_TRUE(button);
    auto* face = dynamic_cast<engine::Sprite*>(button->normalFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "nowhere.png");
    EXPECT_EQ(button->contentSize(), (engine::Size{120.f, 120.f}));
    button->activate();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(CreateButtonFace("nowhere.png")->contentSize(), (engine::Size{120.f, 120.f}));
}

// ---- formatting ----------------------------------------------------------------

struct FormatCase {
    const char* name;
    int value;
    const char* format;
    std::string expected;
};

class Int2StrTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Int2StrTest, FormatsTheValue) {
    EXPECT_EQ(int2str(GetParam().value, GetParam().format), GetParam().expected);
}

// Kept at namespace scope because the case below stores only a pointer from c_str(), which must
// stay valid until the tests run. With the value 5 the full text would have 71 characters; the
// result stops after 63, before the digit.
const std::string kLongFormat = std::string(70, 'x') + "%d";

// The smallest int is written as a subtraction because 2147483648 does not fit an int, so negating
// it would not give an int constant.
INSTANTIATE_TEST_SUITE_P(Values, Int2StrTest,
                         ::testing::Values(FormatCase{"NullFormatIsDecimal", 7, nullptr, "7"},
                                           FormatCase{"Negative", -2147483647 - 1, nullptr,
                                                      "-2147483648"},
                                           FormatCase{"HelpName", 3, "Help%d", "Help3"},
                                           FormatCase{"Padded", 42, "%04d%%", "0042%"},
                                           FormatCase{"CutAt63Characters", 5, kLongFormat.c_str(),
                                                      std::string(63, 'x')}),
                         test_support::CaseName{});

// ---- sounds ----------------------------------------------------------------------

struct VolumeCase {
    const char* name;
    float set;
    float stored;
    bool audible;
};

// The mute rule is strict: a volume must be above 0.1 to be heard. Values over 1 are stored as 1,
// while negative ones are stored unchanged.
const VolumeCase kVolumeCases[] = {
    {"Full", 1.f, 1.f, true},
    {"AboveOneIsClamped", 1.5f, 1.f, true},
    {"JustAboveTheThreshold", 0.11f, 0.11f, true},
    {"ExactlyTheThresholdIsMuted", 0.1f, 0.1f, false},
    {"Zero", 0.f, 0.f, false},
    {"NegativeIsKeptAndMuted", -1.f, -1.f, false},
};

class SfxVolumeTest : public WidgetsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SfxVolumeTest, StoredVolumeDecidesWhetherEffectsPlay) {
    const VolumeCase& c = GetParam();
    // No case sets 0.5, so finding it afterwards proves that a muted volume was not passed on.
    audio().setEffectsVolume(0.5f);
    SetSfxVol(c.set);
    EXPECT_EQ(GetSfxVol(), c.stored);
    // The engine's effects volume follows only an audible volume.
    EXPECT_FLOAT_EQ(audio().effectsVolume(), c.audible ? c.stored : 0.5f);

    // The log is compared with its earlier length, so the check holds whatever it contained
    // before.
    const std::size_t before = audio().recentPlayRequests().size();
    const std::uint32_t id = PlayEffect("tone.wav");
    if (c.audible) {
        EXPECT_NE(id, kNoEffectPlayed);
        ASSERT_EQ(audio().recentPlayRequests().size(), before + 1);
        EXPECT_EQ(audio().recentPlayRequests().back().name, "Data/tone.wav");
    } else {
        EXPECT_EQ(id, kNoEffectPlayed);
        EXPECT_EQ(audio().recentPlayRequests().size(), before) << "nothing reaches the engine";
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, SfxVolumeTest, ::testing::ValuesIn(kVolumeCases),
                         test_support::CaseName{});

class MusicVolumeTest : public WidgetsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MusicVolumeTest, StoredVolumeReachesTheEngineAndMutedPausesTheMusic) {
    const VolumeCase& c = GetParam();
    SetMusVol(c.set);
    EXPECT_EQ(GetMusVol(), c.stored);
    // Unlike the effects volume, a muted music volume still reaches the engine: 0.1 arrives as 0.1
    // with the music paused. The stored -1 arrives as 0.
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.stored < 0.f ? 0.f : c.stored);
    EXPECT_EQ(audio().backgroundMusicPaused(), !c.audible);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicVolumeTest, ::testing::ValuesIn(kVolumeCases),
                         test_support::CaseName{});

TEST_F(WidgetsTest, MutingStopsEveryPlayingEffect) {
    for (int i = 0; i < AudioEngine::kChannelCount; ++i) {
        // The five-second sound keeps each channel occupied while the loop fills the rest; a short
        // one could end and free its channel early.
        ASSERT_NE(PlayEffect("long.wav"), kNoEffectPlayed) << i;
    }
    ASSERT_EQ(PlayEffect("long.wav"), kNoEffectPlayed) << "every channel is busy";
    SetSfxVol(0.f);
    // The volume has to go up again before the last check, since a muted PlayEffect gives
    // kNoEffectPlayed even with free channels.
    SetSfxVol(1.f);
    EXPECT_NE(PlayEffect("long.wav"), kNoEffectPlayed) << "the channels were freed";
}

TEST_F(WidgetsTest, PreloadHandsTheCurrentVolumesToTheEngine) {
    SetSfxVol(0.05f);  // muted: the engine's effects volume stays at 1
    SetMusVol(0.4f);
    ASSERT_FLOAT_EQ(audio().effectsVolume(), 1.f);
    PreloadSfx();
    // Preloading passes the stored value on even though 0.05 is muted, which SetSfxVol alone does
    // not do.
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.05f);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.4f);
}

}  // namespace
