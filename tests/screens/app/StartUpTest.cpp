// Start-up: the design-size rule, the launch steps, the splash and its
// end-of-splash loading, the lifecycle handlers and the factory that the
// bridge's entry uses.
#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/AppEntry.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"
#include "screens/AppDelegate.h"
#include "screens/InitWorld.h"
#include "services/LocalizedString.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/NamedCase.h"

namespace {

using screens::test::ScreenTest;
using test_support::PrintTo;

// ---- design size ------------------------------------------------------------------

struct DesignCase {
    const char* name;
    engine::Size pixels;
    engine::Size design;
};
class DesignSizeTest : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignSizeTest, KeepsTheAspectRatioWithAtLeast640By1136) {
    const engine::Size design = DesignSizeFor(GetParam().pixels);
    EXPECT_NEAR(design.width, GetParam().design.width, 0.01f);
    EXPECT_NEAR(design.height, GetParam().design.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesignSizeTest,
    ::testing::Values(DesignCase{"NineBySixteen", {1080.f, 1920.f}, {640.f, 1136.f}},
                      DesignCase{"DesktopDefault", {540.f, 960.f}, {640.f, 1136.f}},
                      DesignCase{"AHairWider", {1090.f, 1920.f}, {644.917f, 1136.f}},
                      DesignCase{"AHairTaller", {1070.f, 1920.f}, {640.f, 1148.41f}},
                      DesignCase{"ThreeByFour", {1536.f, 2048.f}, {852.f, 1136.f}},
                      DesignCase{"TenBySixteen", {1200.f, 1920.f}, {710.f, 1136.f}},
                      DesignCase{"Landscape", {2048.f, 1536.f}, {1514.667f, 1136.f}},
                      DesignCase{"NineByNineteenAndAHalf", {1080.f, 2340.f}, {640.f, 1386.667f}},
                      DesignCase{"NineByTwenty", {1440.f, 3200.f}, {640.f, 1422.222f}},
                      DesignCase{"ExactlyTheDesign", {640.f, 1136.f}, {640.f, 1136.f}},
                      DesignCase{"NoScreen", {0.f, 0.f}, {640.f, 1136.f}}),
    test_support::CaseName{});

// ---- launch and splash --------------------------------------------------------------

// The world as the host leaves it before launching: a screen size, the
// resource root and the writable folder, and nothing the game sets up itself.
class StartUpTest : public ScreenTest {
  protected:
    explicit StartUpTest(std::string language = "en")
        : ScreenTest(screens::test::kPhoneSize, std::move(language)) {}

    void SetUp() override {
        ScreenTest::SetUp();
        engine::FileUtils::resetInstance();
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(screens::test::resourceRoot());
        files.setWritablePath(dataFolder().path());
        engine::RenderResources::resetInstance();
        engine::View::resetInstance();
        engine::View::setScreenSize({1080.f, 2340.f});
    }
    void TearDown() override {
        engine::View::resetInstance();
        engine::View::setScreenSize({640.f, 1136.f});
        ScreenTest::TearDown();
    }

    void launch() { ASSERT_TRUE(app.launchFinished()); }
    static const std::vector<std::string>& searchPaths() {
        return engine::FileUtils::instance().searchPaths();
    }
    static engine::Node* splash() { return findClass("InitWorld"); }

    AppDelegate app;
};

TEST_F(StartUpTest, LaunchSetsUpTheViewFilesDesignSizeAndFrameRate) {
    launch();
    ASSERT_NE(engine::View::current(), nullptr);
    EXPECT_EQ(engine::View::current()->name(), pexiro::settings::kGameTitle);
    EXPECT_EQ(searchPaths(), (std::vector<std::string>{"", "Data"}));
    EXPECT_TRUE(engine::FileUtils::instance().hasArchive());
    EXPECT_NEAR(director().designSize().width, 640.f, 0.01f);
    EXPECT_NEAR(director().designSize().height, 1386.667f, 0.01f);
    EXPECT_DOUBLE_EQ(director().frameInterval(), 1.0 / 60.0);
    EXPECT_TRUE(director().isFixedStep());
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(splash()->parent(), director().runningScene());
}

TEST_F(StartUpTest, LaunchKeepsAViewThatExistsAlready) {
    engine::View::create("host's view");
    launch();
    EXPECT_EQ(engine::View::current()->name(), "host's view");
}

TEST_F(StartUpTest, SplashFadesTheLogoInOnTheThemeColourAndHoldsIt) {
    launch();
    const engine::Size window = director().designSize();
    const engine::Node* background = splash()->childByTag(InitWorld::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->zOrder(), 0);
    EXPECT_EQ(background->color(), (engine::Color3B{81, 93, 106}));
    EXPECT_EQ(background->opacity(), 255);
    EXPECT_EQ(background->contentSize(), window);
    EXPECT_EQ(background->position(), (engine::Vec2{0.f, 0.f}));

    const engine::Node* logo = splash()->childByTag(InitWorld::kLogoTag);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(pictureOf(logo), "corva_logo.png");
    EXPECT_EQ(logo->zOrder(), 1);
    EXPECT_EQ(logo->position(), (engine::Vec2{window.width / 2.f, window.height / 2.f}));
    EXPECT_EQ(logo->scaleX(), 1.f) << "400 wide: fits with room to spare";
    EXPECT_EQ(logo->opacity(), 0);
    runSeconds(0.5);
    EXPECT_EQ(logo->opacity(), 255);
    runSeconds(1.9);
    EXPECT_NE(splash(), nullptr);
    EXPECT_FALSE(director().isFading()) << "still holding the logo";
}

TEST_F(StartUpTest, WideLogoIsScaledDownToLeaveAMargin) {
    // A 600-wide logo in the frame cache, where the sprite helper looks first.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 600, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(engine::RenderResources::instance().spriteFrames().addFrame(
        "corva_logo.png", engine::Picture::fromSurface(engine::SurfacePtr(surface))));
    engine::View::setScreenSize({1080.f, 1920.f});
    launch();
    const engine::Node* logo = splash()->childByTag(InitWorld::kLogoTag);
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(logo->scaleY(), 0.8f);
}

TEST_F(StartUpTest, EndOfSplashLoadsEverythingAndFadesToTheMainScene) {
    launch();
    const engine::RefPtr<engine::Node> leaving(splash());
    runSeconds(2.55);
    EXPECT_EQ(searchPaths(), (std::vector<std::string>{"", "Data", "Data/EN", "Data/EN"}));
    EXPECT_NE(engine::RenderResources::instance().spriteFrames().frame("btn_play.png"), nullptr);
    EXPECT_STREQ(LocalizedString::Share()->GetString("MsgExit"), "Do you want to leave the game?");
    EXPECT_EQ(std::filesystem::file_size(dataFolder().file(PlayerInfo::kFileName)), 228u)
        << "a first start saves the defaults";
    EXPECT_FALSE(std::filesystem::exists(dataFolder().file(PlayerInfo::kDamagedFileName)));
    EXPECT_TRUE(host().bannerVisible());
    EXPECT_TRUE(director().isFading());
    runSeconds(0.5);
    EXPECT_FALSE(director().isFading());
    EXPECT_EQ(splash(), nullptr);
    EXPECT_TRUE(leaving->children().empty()) << "the splash clears itself when cleaned up";
    EXPECT_NE(findClass("StartLayer"), nullptr);
}

TEST_F(StartUpTest, SavedProgressIsLoadedAndLeftAsItWas) {
    std::string saved(228, '\0');
    saved[12] = 5;  // five hints
    dataFolder().write(PlayerInfo::kFileName, saved);
    launch();
    runSeconds(2.6);
    EXPECT_EQ(player().hintCount, 5);
    EXPECT_EQ(dataFolder().read(PlayerInfo::kFileName), saved);
}

TEST_F(StartUpTest, ShortProgressFileIsSetAsideBeforeAFreshOneIsWritten) {
    std::string saved(100, '\0');
    saved[12] = 4;  // four hints, in the chunks that arrive whole
    saved[28] = 1;  // level 1 solved, among the marks that arrived
    dataFolder().write(PlayerInfo::kFileName, saved);
    dataFolder().write(PlayerInfo::kDamagedFileName, "an older damaged record");
    launch();
    runSeconds(2.6);
    EXPECT_EQ(player().hintCount, 4);
    EXPECT_EQ(player().levelSolved[0][0], 1);
    EXPECT_EQ(dataFolder().read(PlayerInfo::kDamagedFileName), "an older damaged record")
        << "an older damaged file is never replaced";
    const std::vector<std::string> names = dataFolder().names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(names[2].starts_with(std::string(PlayerInfo::kDamagedFileName) + "-")) << names[2];
    EXPECT_EQ(dataFolder().read(names[2]), saved);
    const std::string fresh = dataFolder().read(PlayerInfo::kFileName);
    ASSERT_EQ(fresh.size(), 228u);
    EXPECT_EQ(fresh[12], 4);
    EXPECT_EQ(fresh[28], 1);
}

TEST_F(StartUpTest, BackgroundPausesTheEngineAndSoundUntilTheForeground) {
    launch();
    runSeconds(0.2);
    const engine::Node* logo = splash()->childByTag(InitWorld::kLogoTag);
    ASSERT_NE(logo, nullptr);
    const std::uint8_t opacity = logo->opacity();
    app.enteredBackground();
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(engine::AudioEngine::instance().backgroundMusicPaused());
    runSeconds(1.0);
    EXPECT_EQ(logo->opacity(), opacity) << "nothing runs in the background";
    app.enteringForeground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(engine::AudioEngine::instance().backgroundMusicPaused());
    runSeconds(0.4);
    EXPECT_EQ(logo->opacity(), 255);
}

struct LanguageCase {
    const char* name;
    const char* language;
    const char* folder;
    engine::CjkScript script;  // whose fallback font draws Chinese glyphs
};
class PictureFolderTest : public StartUpTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    PictureFolderTest() : StartUpTest(GetParam().language) {}
};

TEST_P(PictureFolderTest, LanguageFolderComesBeforeTheEnglishFallbackAndPicksTheChineseScript) {
    engine::RenderResources::instance().text().setCjkScript(
        GetParam().script == engine::CjkScript::Simplified ? engine::CjkScript::Traditional
                                                           : engine::CjkScript::Simplified);
    launch();
    runSeconds(2.5);
    EXPECT_EQ(searchPaths(), (std::vector<std::string>{"", "Data", GetParam().folder, "Data/EN"}));
    EXPECT_EQ(engine::RenderResources::instance().text().cjkScript(), GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PictureFolderTest,
    ::testing::Values(
        LanguageCase{"English", "en", "Data/EN", engine::CjkScript::Simplified},
        LanguageCase{"Simplified", "zh-Hans", "Data/TC", engine::CjkScript::Simplified},
        LanguageCase{"Traditional", "zh-Hant", "Data/TC", engine::CjkScript::Traditional},
        LanguageCase{"Other", "fr", "Data/EN", engine::CjkScript::Simplified}),
    test_support::CaseName{});

// ---- the bridge's entry ------------------------------------------------------------------

TEST(AppFactoryTest, BridgeEntryCreatesTheGamesApplication) {
    RegisterAppDelegate();
    pexiro_app_init();
    EXPECT_NE(dynamic_cast<AppDelegate*>(bridge::currentApplication()), nullptr);
    bridge::releaseApplication();
    bridge::setApplicationFactory({});
}

}  // namespace
