#include "host/desktop/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/desktop/script/ScriptKeys.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

struct GoodCase {
    const char* name;  // the script line
    ScriptOp op;
    std::vector<double> numbers;
    const char* path;
};

class ScriptParserAcceptsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(ScriptParserAcceptsTest, ParsesCommandAndArguments) {
    const GoodCase& c = GetParam();
    const ScriptParseResult r = parseScript(c.name, "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].op, c.op);
    EXPECT_EQ(r.commands[0].numbers, c.numbers);
    EXPECT_EQ(r.commands[0].path, c.path);
    EXPECT_EQ(r.commands[0].line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ScriptParserAcceptsTest,
    testing::Values(GoodCase{"wait 2.5", ScriptOp::Wait, {2.5}, ""},
                    GoodCase{"wait 0", ScriptOp::Wait, {0}, ""},
                    GoodCase{"tap 320 568", ScriptOp::Tap, {320, 568}, ""},
                    GoodCase{"press -10 1e2", ScriptOp::Press, {-10, 100}, ""},
                    GoodCase{"move 1 2", ScriptOp::Move, {1, 2}, ""},
                    GoodCase{"release 3 4", ScriptOp::Release, {3, 4}, ""},
                    GoodCase{"drag 1 2 3 4 0.5", ScriptOp::Drag, {1, 2, 3, 4, 0.5}, ""},
                    GoodCase{"key back", ScriptOp::KeyBack, {}, ""},
                    GoodCase{"background", ScriptOp::Background, {}, ""},
                    GoodCase{"foreground", ScriptOp::Foreground, {}, ""},
                    GoodCase{"screenshot out/a.png", ScriptOp::Screenshot, {}, "out/a.png"},
                    GoodCase{"dump state.json", ScriptOp::Dump, {}, "state.json"},
                    GoodCase{"quit", ScriptOp::Quit, {}, ""},
                    GoodCase{"host reward", ScriptOp::HostReward, {}, ""},
                    GoodCase{"  tap\t1   2  # trailing comment\r", ScriptOp::Tap, {1, 2}, ""}),
    test_support::CaseName{});

struct KeyCase {
    const char* name;  // the script line
    SDL_Keycode key;
    std::uint16_t modifiers;
};

class ScriptParserKeysTest : public testing::TestWithParam<KeyCase> {};

// A key by name, and the name written back for it reads as the same key.
TEST_P(ScriptParserKeysTest, ReadsTheKeyAndWritesItsName) {
    const KeyCase& c = GetParam();
    const ScriptParseResult r = parseScript(c.name, "s.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].op, ScriptOp::Key);
    EXPECT_EQ(r.commands[0].key.key, c.key);
    EXPECT_EQ(r.commands[0].key.modifiers, c.modifiers);
    const std::string name = scriptKeyName(r.commands[0].key);
    const std::optional<ScriptKey> again = parseScriptKey(name);
    ASSERT_TRUE(again) << "'" << name << "' does not read back";
    EXPECT_EQ(again->key, c.key);
    EXPECT_EQ(again->modifiers, c.modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScriptParserKeysTest,
    testing::Values(
        KeyCase{"key up", SDLK_UP, KMOD_NONE}, KeyCase{"key down", SDLK_DOWN, KMOD_NONE},
        KeyCase{"key left", SDLK_LEFT, KMOD_NONE}, KeyCase{"key right", SDLK_RIGHT, KMOD_NONE},
        KeyCase{"key tab", SDLK_TAB, KMOD_NONE}, KeyCase{"key shift+tab", SDLK_TAB, KMOD_LSHIFT},
        KeyCase{"key enter", SDLK_RETURN, KMOD_NONE},
        KeyCase{"key kpenter", SDLK_KP_ENTER, KMOD_NONE},
        KeyCase{"key space", SDLK_SPACE, KMOD_NONE},
        KeyCase{"key backspace", SDLK_BACKSPACE, KMOD_NONE},
        KeyCase{"key delete", SDLK_DELETE, KMOD_NONE},
        KeyCase{"key insert", SDLK_INSERT, KMOD_NONE}, KeyCase{"key home", SDLK_HOME, KMOD_NONE},
        KeyCase{"key end", SDLK_END, KMOD_NONE}, KeyCase{"key pageup", SDLK_PAGEUP, KMOD_NONE},
        KeyCase{"key pagedown", SDLK_PAGEDOWN, KMOD_NONE},
        KeyCase{"key escape", SDLK_ESCAPE, KMOD_NONE}, KeyCase{"key a", SDLK_a, KMOD_NONE},
        KeyCase{"key z", SDLK_z, KMOD_NONE}, KeyCase{"key 0", SDLK_0, KMOD_NONE},
        KeyCase{"key 9", SDLK_9, KMOD_NONE}, KeyCase{"key f1", SDLK_F1, KMOD_NONE},
        KeyCase{"key f12", SDLK_F12, KMOD_NONE}, KeyCase{"key kp0", SDLK_KP_0, KMOD_NONE},
        KeyCase{"key kp1", SDLK_KP_1, KMOD_NONE}, KeyCase{"key kp9", SDLK_KP_9, KMOD_NONE},
        KeyCase{"key ctrl+z", SDLK_z, KMOD_LCTRL},
        KeyCase{"key shift+ctrl+z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT},
        KeyCase{"key alt+enter", SDLK_RETURN, KMOD_LALT},
        KeyCase{"key gui+alt+ctrl+shift+f", SDLK_f,
                KMOD_LGUI | KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT}),
    test_support::CaseName{});

TEST(ScriptParserTest, KeysWithoutANameWriteNone) {
    EXPECT_EQ(scriptKeyName({SDLK_LSHIFT, KMOD_NONE}), "");
    EXPECT_EQ(scriptKeyName({SDLK_z, KMOD_RCTRL}), "");
}

struct BadCase {
    const char* name;  // the whole script
    const char* error;
};

class ScriptParserRejectsTest : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptParserRejectsTest, ReportsFileAndLine) {
    const BadCase& c = GetParam();
    const ScriptParseResult r = parseScript(c.name, "play.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.commands.empty()) << "a broken script must not run at all";
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptParserRejectsTest,
    testing::Values(
        BadCase{"jump 1 2", "play.txt:1: unknown command 'jump'"},
        BadCase{"wait 1\n\n# c\ntap 1", "play.txt:4: tap takes 2 arguments, got 1"},
        BadCase{"tap 1 2 3", "play.txt:1: tap takes 2 arguments, got 3"},
        BadCase{"tap x 2", "play.txt:1: not a number: 'x'"},
        BadCase{"tap 1,5 2", "play.txt:1: not a number: '1,5'"},
        BadCase{"wait nan", "play.txt:1: not a number: 'nan'"},
        BadCase{"wait inf", "play.txt:1: not a number: 'inf'"},
        BadCase{"wait -1", "play.txt:1: seconds must be between 0 and 86400"},
        BadCase{"drag 1 2 3 4 -0.1", "play.txt:1: seconds must be between 0 and 86400"},
        BadCase{"wait 100000", "play.txt:1: seconds must be between 0 and 86400"},
        BadCase{"key",
                "play.txt:1: key takes one argument: back, or a key such as up, 3 or ctrl+z"},
        BadCase{"key ctrl z",
                "play.txt:1: key takes one argument: back, or a key such as up, 3 or ctrl+z"},
        BadCase{"key hom", "play.txt:1: unknown key 'hom'"},
        BadCase{"key Z", "play.txt:1: unknown key 'Z'"},
        BadCase{"key f13", "play.txt:1: unknown key 'f13'"},
        BadCase{"key f01", "play.txt:1: unknown key 'f01'"},
        BadCase{"key kp10", "play.txt:1: unknown key 'kp10'"},
        BadCase{"key ctrl+", "play.txt:1: unknown key 'ctrl+'"},
        BadCase{"key +z", "play.txt:1: unknown key '+z'"},
        BadCase{"key ctrl+ctrl+z", "play.txt:1: unknown key 'ctrl+ctrl+z'"},
        BadCase{"key meta+z", "play.txt:1: unknown key 'meta+z'"},
        BadCase{"key z+ctrl", "play.txt:1: unknown key 'z+ctrl'"},
        BadCase{"key ctrl+back", "play.txt:1: unknown key 'ctrl+back'"},
        BadCase{"host reward now", "play.txt:1: host takes one argument: reward"},
        BadCase{"screenshot", "play.txt:1: screenshot takes 1 argument, got 0"},
        BadCase{"dump a b", "play.txt:1: dump takes 1 argument, got 2"},
        BadCase{"quit now", "play.txt:1: quit takes 0 arguments, got 1"}),
    test_support::CaseName{});

TEST(ScriptParserTest, KeepsOrderAndLineNumbersAcrossCommentsAndBlankLines) {
    const ScriptParseResult r = parseScript("# start\n\nwait 3\n   \ntap 1 2 # go\nquit\n", "s");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[1].line, 5);
    EXPECT_EQ(r.commands[2].op, ScriptOp::Quit);
    EXPECT_EQ(r.commands[2].line, 6);
}

TEST(ScriptParserTest, EmptyScriptIsValidAndDoesNothing) {
    const ScriptParseResult r = parseScript("", "s");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.commands.empty());
}

TEST(ScriptParserTest, UnreadableFileIsAnError) {
    const ScriptParseResult r = parseScriptFile("/nonexistent/dir/script.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace desktop
