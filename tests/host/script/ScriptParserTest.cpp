#include "host/desktop/script/ScriptParser.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

struct GoodCase {
    const char* line;
    ScriptOp op;
    std::vector<double> numbers;
    const char* path;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class ScriptParserAcceptsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(ScriptParserAcceptsTest, ParsesCommandAndArguments) {
    const GoodCase& c = GetParam();
    const ScriptParseResult r = parseScript(c.line, "s.txt");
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
                    GoodCase{"  tap\t1   2  # trailing comment\r", ScriptOp::Tap, {1, 2}, ""}));

struct BadCase {
    const char* script;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << '"' << c.script << '"';
}

class ScriptParserRejectsTest : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptParserRejectsTest, ReportsFileAndLine) {
    const BadCase& c = GetParam();
    const ScriptParseResult r = parseScript(c.script, "play.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.commands.empty()) << "a broken script must not run at all";
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptParserRejectsTest,
    testing::Values(BadCase{"jump 1 2", "play.txt:1: unknown command 'jump'"},
                    BadCase{"wait 1\n\n# c\ntap 1", "play.txt:4: tap takes 2 arguments, got 1"},
                    BadCase{"tap 1 2 3", "play.txt:1: tap takes 2 arguments, got 3"},
                    BadCase{"tap x 2", "play.txt:1: not a number: 'x'"},
                    BadCase{"tap 1,5 2", "play.txt:1: not a number: '1,5'"},
                    BadCase{"wait nan", "play.txt:1: not a number: 'nan'"},
                    BadCase{"wait inf", "play.txt:1: not a number: 'inf'"},
                    BadCase{"wait -1", "play.txt:1: seconds must be between 0 and 86400"},
                    BadCase{"drag 1 2 3 4 -0.1", "play.txt:1: seconds must be between 0 and 86400"},
                    BadCase{"wait 100000", "play.txt:1: seconds must be between 0 and 86400"},
                    BadCase{"key home", "play.txt:1: key takes one argument: back"},
                    BadCase{"key", "play.txt:1: key takes one argument: back"},
                    BadCase{"host reward now", "play.txt:1: host takes one argument: reward"},
                    BadCase{"screenshot", "play.txt:1: screenshot takes 1 argument, got 0"},
                    BadCase{"dump a b", "play.txt:1: dump takes 1 argument, got 2"},
                    BadCase{"quit now", "play.txt:1: quit takes 0 arguments, got 1"}));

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
