#include "host/desktop/app/WindowState.h"

#include <gtest/gtest.h>
#include <unistd.h>  // getpid for a folder of this process's own

#include <filesystem>
#include <fstream>
#include <map>

namespace desktop {
namespace {

const WindowState kSaved{{40, 30, 540, 960}, false, true};
const std::vector<WindowRect> kOneScreen{{0, 0, 1920, 1080}};

TEST(WindowStateTest, ConfigFolderFollowsTheDesktopConvention) {
    const auto lookupIn = [](std::map<std::string, std::string> env) {
        return [env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    EXPECT_EQ(defaultConfigFolder(lookupIn({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
              "/c/pexiro/");
    EXPECT_EQ(defaultConfigFolder(lookupIn({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
              "/h/.config/pexiro/");
    EXPECT_EQ(defaultConfigFolder(lookupIn({})), std::nullopt);
}

TEST(WindowStateTest, TextRoundTrips) {
    EXPECT_EQ(parseWindowState(formatWindowState(kSaved)), kSaved);
}

TEST(WindowStateTest, BrokenTextRestoresNothing) {
    for (const char* text : {"", "x=1\ny=2\nwidth=300\n",
                             "x=1\ny=2\nwidth=300\nheight=abc\nmaximized=0\nfullscreen=0\n",
                             "x=1\ny=2\nwidth=5\nheight=400\nmaximized=0\nfullscreen=0\n",
                             "x=1\ny=2\nwidth=300\nheight=99999\nmaximized=0\nfullscreen=0\n"}) {
        EXPECT_EQ(parseWindowState(text), std::nullopt) << text;
    }
}

TEST(WindowStateTest, ShownOnlyWhereADisplayHoldsItsTitleBar) {
    struct Case {
        WindowRect rect;
        bool shown;
    };
    const std::vector<WindowRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    for (const Case& c : {Case{{100, 100, 540, 960}, true}, Case{{2500, 100, 540, 960}, true},
                          Case{{3300, 100, 540, 960}, false}, Case{{100, -900, 540, 960}, false},
                          Case{{100, 1070, 540, 960}, false}, Case{{-520, 0, 540, 960}, false},
                          Case{{-500, 0, 540, 960}, true}}) {
        EXPECT_EQ(shownOnDisplays(c.rect, two), c.shown)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
}

TEST(WindowStateTest, SavedStateLoadsWhileItsDisplayIsThere) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pexiro-window-" + std::to_string(getpid())) / "sub";
    std::filesystem::remove_all(folder.parent_path());
    EXPECT_EQ(loadWindowState(folder.string(), kOneScreen), std::nullopt);
    ASSERT_TRUE(saveWindowState(folder.string(), kSaved));
    EXPECT_EQ(loadWindowState(folder.string(), kOneScreen), kSaved);
    EXPECT_EQ(loadWindowState(folder.string(), {{-3000, 0, 1280, 1024}}), std::nullopt);
    std::ofstream(folder / "window.conf", std::ios::trunc) << "x=4\n";
    EXPECT_EQ(loadWindowState(folder.string(), kOneScreen), std::nullopt);
    std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace desktop
