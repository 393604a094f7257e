#include "services/CountFormat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* format;
    int value;
    const char* shown;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << (c.format ? c.format : "null") << '"';
}

class CountFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CountFormatTest, FillsOnlyASingleIntegerConversion) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatCount(c.format, c.value), c.shown);
}

INSTANTIATE_TEST_SUITE_P(TableTexts, CountFormatTest,
                         testing::Values(FormatCase{"Completed %d%%", 14, "Completed 14%"},
                                         FormatCase{"%d%%", 100, "100%"}, FormatCase{"%i", 0, "0"},
                                         FormatCase{"[%3d]", 7, "[  7]"},
                                         FormatCase{"%-4d|", 7, "7   |"},
                                         FormatCase{"no conversion", 5, "no conversion"},
                                         FormatCase{"TotalCompleted", 0, "TotalCompleted"},
                                         FormatCase{"100%% sure", 5, "100% sure"},
                                         FormatCase{"%d and %d", 5, "5"}, FormatCase{"%s", 5, "5"},
                                         FormatCase{"%n", 5, "5"}, FormatCase{"%ld", 5, "5"},
                                         FormatCase{"%.2d", 5, "5"}, FormatCase{"%*d", 5, "5"},
                                         FormatCase{"50%", 5, "5"}, FormatCase{"%", 5, "5"},
                                         FormatCase{"", 5, ""}, FormatCase{nullptr, 9, "9"}));

TEST(CountFormatTest, VeryLongTableTextIsCutNotOverrun) {
    const std::string format = std::string(400, 'x') + "%d";
    const std::string shown = FormatCount(format.c_str(), 1);
    EXPECT_EQ(shown, std::string(255, 'x'));
}

}  // namespace
