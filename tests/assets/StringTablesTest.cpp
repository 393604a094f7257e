// The three string tables: clean UTF-8 files with every key the game looks
// up, and "TotalCompleted" the one format, with exactly one integer.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/assets/StringTables.h"
#include "tests/support/NamedCase.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t length = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > s.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

class StringTableTest : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        bytes_ = TableBytes(GetParam()).value_or("");
        table_ = LoadTable(GetParam());
        ASSERT_TRUE(table_) << "String" << GetParam() << ".txt is not in the built data";
    }

    std::string bytes_;
    TablePtr table_;
};

TEST_P(StringTableTest, IsUtf8WithLineFeedsOnly) {
    EXPECT_TRUE(IsUtf8(bytes_));
    EXPECT_NE(bytes_.rfind("\xEF\xBB\xBF", 0), 0u) << "starts with a byte-order mark";
    EXPECT_EQ(bytes_.find('\r'), std::string::npos) << "holds a carriage return";
    EXPECT_EQ(bytes_.find('\0'), std::string::npos) << "holds a NUL byte";
    EXPECT_EQ(bytes_.back(), '\n');
}

TEST_P(StringTableTest, HasATextForEveryKeyTheGameLooksUp) {
    for (const std::string& key : KeysTheGameLooksUp()) {
        const auto text = TextOf(*table_, key);
        ASSERT_TRUE(text) << key << " is missing";
        EXPECT_FALSE(text->empty()) << key << " is empty";
    }
}

TEST_P(StringTableTest, DailyTextsHoldTheirPlaceForTheNumber) {
    // A text without its place still shows the number, after it; that is for
    // a damaged table, not for ours.
    for (const auto& [key, place] :
         {std::pair<std::string, std::string>{"DailyStreak", "{n}"}, {"DailyTime", "{time}"}}) {
        const auto text = TextOf(*table_, key);
        ASSERT_TRUE(text) << key;
        EXPECT_NE(text->find(place), std::string::npos) << key << ": " << *text;
    }
}

TEST_P(StringTableTest, NoKeyIsWrittenTwice) {
    // The parser keeps the first of two lines whose keys differ only in case.
    std::set<std::string> seen;
    for (const auto& [key, value] : RawLines(bytes_)) {
        std::string folded = key;
        for (char& c : folded) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_TRUE(seen.insert(folded).second) << key << " is written twice";
    }
}

TEST_P(StringTableTest, TotalCompletedIsAFormatWithOneInteger) {
    const auto format = TextOf(*table_, "TotalCompleted");
    ASSERT_TRUE(format);
    for (const int percent : {0, 14, 100}) {
        const auto text = FormatWithOneInteger(*format, percent);
        ASSERT_TRUE(text) << *format << " is not a format with exactly one integer";
        EXPECT_NE(text->find(std::to_string(percent)), std::string::npos) << *text;
        EXPECT_NE(text->find('%'), std::string::npos) << *text << " shows no percent sign";
        EXPECT_EQ(text->find("%%"), std::string::npos) << *text;
    }
}

TEST_P(StringTableTest, NoOtherTextHoldsAPercentSign) {
    // Texts are handed to formats as arguments; a stray % in one that ever
    // became a format would read arguments that are not there.
    for (const auto& [key, value] : RawLines(bytes_)) {
        if (key != "TotalCompleted") {
            EXPECT_EQ(value.find('%'), std::string::npos) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, StringTableTest, testing::ValuesIn(LanguageCodes()),
                         [](const auto& testCase) { return testCase.param; });

struct FormatCase {
    const char* name;
    const char* format;
    bool safe;
};

class FormatCheckTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCheckTest, AcceptsOnlyOneIntegerConversion) {
    EXPECT_EQ(FormatWithOneInteger(GetParam().format, 7).has_value(), GetParam().safe)
        << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatCheckTest,
    testing::Values(FormatCase{"one integer and a percent sign", "%d%% completed", true},
                    FormatCase{"after Chinese text", "已完成 %d%%", true},
                    FormatCase{"with a field width", "%3i%%", true},
                    FormatCase{"no conversion", "no number", false},
                    FormatCase{"two integers", "%d of %d", false},
                    FormatCase{"a string", "%s done", false},
                    FormatCase{"a long integer", "%ld%%", false},
                    FormatCase{"a width argument", "%*d", false},
                    FormatCase{"a stray percent sign first", "50% done %d", false},
                    FormatCase{"a percent sign at the end", "%d%", false},
                    FormatCase{"a count store first", "%n%d", false}),
    test_support::CaseName{});

}  // namespace
}  // namespace assets_test
