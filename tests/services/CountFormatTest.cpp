#include "services/CountFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

struct FormatCase {
    std::string name;  // the format in quotes, or null
    const char* format;
    int value;
    const char* shown;
};

FormatCase count(const char* format, int value, const char* shown) {
    return {format ? '"' + std::string(format) + '"' : "null", format, value, shown};
}

class CountFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CountFormatTest, FillsOnlyASingleIntegerConversion) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatCount(c.format, c.value), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    TableTexts, CountFormatTest,
    testing::Values(count("Completed %d%%", 14, "Completed 14%"), count("%d%%", 100, "100%"),
                    count("%i", 0, "0"), count("[%3d]", 7, "[  7]"), count("%-4d|", 7, "7   |"),
                    count("no conversion", 5, "no conversion"),
                    count("TotalCompleted", 0, "TotalCompleted"),
                    count("100%% sure", 5, "100% sure"), count("%d and %d", 5, "5"),
                    count("%s", 5, "5"), count("%n", 5, "5"), count("%ld", 5, "5"),
                    count("%.2d", 5, "5"), count("%*d", 5, "5"), count("50%", 5, "5"),
                    count("%", 5, "5"), count("", 5, ""), count(nullptr, 9, "9")));

TEST(CountFormatTest, VeryLongTableTextIsCutNotOverrun) {
    const std::string format = std::string(400, 'x') + "%d";
    const std::string shown = FormatCount(format.c_str(), 1);
    EXPECT_EQ(shown, std::string(255, 'x'));
}

}  // namespace
