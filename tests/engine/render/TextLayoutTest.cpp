// Line breaking with a fixed-pitch measure: every character is 10 pixels wide.
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

std::vector<std::string> wrap(const std::string& text, int width) {
    const std::u32string cps = decodeUtf8(text);
    std::vector<std::string> out;
    for (const TextLine& line : breakLines(cps, width, [](std::size_t b, std::size_t e) {
             return static_cast<int>(e - b) * 10;
         })) {
        out.push_back(
            encodeUtf8(std::u32string_view(cps).substr(line.begin, line.end - line.begin)));
    }
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

TEST(TextLayout, BreaksLinesToFitTheWidth) {
    const WrapCase cases[] = {
        {"empty", "", 100, {}},
        {"fits on one line", "one two", 100, {"one two"}},
        {"no width: paragraphs only", "one two three\nfour", 0, {"one two three", "four"}},
        {"wraps at spaces", "one two three four", 90, {"one two", "three", "four"}},
        {"exact fit", "abc def", 70, {"abc def"}},
        {"trailing spaces do not count", "abc    def", 30, {"abc", "def"}},
        {"paragraph indent kept", "  ab cd", 50, {"  ab", "cd"}},
        {"long word is cut", "abcdefghij xy", 40, {"abcd", "efgh", "ij", "xy"}},
        {"narrower than one character", "ab", 5, {"a", "b"}},
        {"empty paragraphs kept", "a\n\nb\n", 100, {"a", "", "b", ""}},
        {"CJK breaks between characters", "你好世界再见", 40, {"你好世界", "再见"}},
        {"no line starts with closing punctuation", "你好世，界", 30, {"你好", "世，界"}},
        {"full stop goes with its character", "你好世。界", 30, {"你好", "世。界"}},
        {"exclamation mark", "你好世！", 30, {"你好", "世！"}},
        {"question mark", "你好世？", 30, {"你好", "世？"}},
        {"enumeration comma", "你好世、界", 30, {"你好", "世、界"}},
        {"closing bracket", "你好世）界", 30, {"你好", "世）界"}},
        {"closing quote", "你好世”界", 30, {"你好", "世”界"}},
        {"closing single quote", "你好世’界", 30, {"你好", "世’界"}},
        {"two closing marks stay together", "你好世。”", 30, {"你好", "世。”"}},
        {"no line ends with an opening bracket", "你好（世界", 30, {"你好", "（世界"}},
        {"no line ends with an opening quote", "你好“世界", 30, {"你好", "“世界"}},
        {"colon after a number", "线索是 0、0、1、0：一个", 90, {"线索是 0、0、", "1、0：一个"}},
        {"English keeps its words",
         "Tap the bulb, then a cell.",
         110,
         {"Tap the", "bulb, then", "a cell."}},
        {"Latin word inside CJK stays whole", "你好abc世界", 40, {"你好", "abc世", "界"}},
        {"spaces only", "   ", 20, {""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap(c.text, c.width), c.lines);
    }
}

}  // namespace
}  // namespace engine
