// UTF-8 to UTF-16 and back, exactly, with U+FFFD for what is ill-formed.
#include "bridge/Utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

using namespace std::string_literals;

struct WellFormedCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf16WellFormedTest : public testing::TestWithParam<WellFormedCase> {};

TEST_P(Utf16WellFormedTest, ConvertsBothWaysUnchanged) {
    EXPECT_EQ(bridge::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(bridge::utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16WellFormedTest,
    testing::Values(WellFormedCase{"Empty", "", u""},
                    WellFormedCase{"Ascii", "com.example.game", u"com.example.game"},
                    WellFormedCase{"EmbeddedNul", "a\0b"s, u"a\0b"s},
                    WellFormedCase{"TwoByte", "\xC3\xA9\xC3\xBC", u"\u00E9\u00FC"},
                    WellFormedCase{"ThreeByte", "\xE6\xBC\xA2\xE2\x82\xAC", u"\u6F22\u20AC"},
                    WellFormedCase{"Supplementary", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
                    WellFormedCase{"Limits", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
                                   u"\u007F\u0080\uFFFF\xDBFF\xDFFF"}),
    test_support::CaseName{});

struct BadUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

class Utf16BadUtf8Test : public testing::TestWithParam<BadUtf8Case> {};

TEST_P(Utf16BadUtf8Test, BadPartsBecomeReplacementsAndTheRestSurvives) {
    EXPECT_EQ(bridge::utf8ToUtf16(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16BadUtf8Test,
    testing::Values(BadUtf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                    BadUtf8Case{"TruncatedAtEnd", "a\xE2\x82", u"a\uFFFD"},
                    BadUtf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
                    BadUtf8Case{"OverlongTwoByte", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    BadUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD"},
                    BadUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD"},
                    BadUtf8Case{"PastU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
                    BadUtf8Case{"InvalidLead", "\xFFz", u"\uFFFDz"}),
    test_support::CaseName{});

TEST(Utf16Test, LoneSurrogatesBecomeReplacements) {
    EXPECT_EQ(bridge::utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(bridge::utf16ToUtf8(u"\xDC00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bridge_test
