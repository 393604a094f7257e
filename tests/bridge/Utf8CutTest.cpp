#include "bridge/Utf8Cut.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

struct CutCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::size_t expectedBytes;
};

std::string ascii(std::size_t n) {
    return std::string(n, 'a');
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

const std::string kTwoByte = "\xC3\xA9";           // e with acute accent
const std::string kThreeByte = "\xE2\x82\xAC";     // euro sign
const std::string kFourByte = "\xF0\x9F\x98\x80";  // grinning face

class Utf8CutTest : public testing::TestWithParam<CutCase> {};

TEST_P(Utf8CutTest, KeepsTheLongestWholePrefix) {
    const CutCase& c = GetParam();
    const std::string_view cut = bridge::cutUtf8(c.text, c.maxBytes);
    EXPECT_EQ(cut.size(), c.expectedBytes);
    EXPECT_EQ(cut, std::string_view(c.text).substr(0, c.expectedBytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CutTest,
    testing::Values(CutCase{"ShortTextUnchanged", "com.example", 255, 11},
                    CutCase{"EmptyText", "", 255, 0},
                    CutCase{"ExactlyAtTheLimit", ascii(255), 255, 255},
                    CutCase{"LongAsciiCutAtTheLimit", ascii(300), 255, 255},
                    CutCase{"TwoByteEndsAtTheLimit", ascii(253) + kTwoByte + "b", 255, 255},
                    CutCase{"TwoByteAcrossTheLimit", ascii(254) + kTwoByte, 255, 254},
                    CutCase{"ThreeByteEndsAtTheLimit", ascii(252) + kThreeByte + "b", 255, 255},
                    CutCase{"ThreeByteOneByteOver", ascii(253) + kThreeByte, 255, 253},
                    CutCase{"ThreeByteTwoBytesOver", ascii(254) + kThreeByte, 255, 254},
                    CutCase{"FourByteEndsAtTheLimit", ascii(251) + kFourByte + "b", 255, 255},
                    CutCase{"FourByteOneByteOver", ascii(252) + kFourByte, 255, 252},
                    CutCase{"FourByteTwoBytesOver", ascii(253) + kFourByte, 255, 253},
                    CutCase{"FourByteThreeBytesOver", ascii(254) + kFourByte, 255, 254},
                    CutCase{"AllTwoByteCharacters", repeat(kTwoByte, 150), 255, 254},
                    CutCase{"AllFourByteCharacters", repeat(kFourByte, 70), 255, 252},
                    // Not UTF-8: stray continuation bytes count one each.
                    CutCase{"StrayContinuationBytes", std::string(300, '\x80'), 255, 255},
                    CutCase{"LeadByteWithoutItsTail", ascii(254) + "\xC3" + "bc", 255, 254},
                    CutCase{"ZeroLimit", kTwoByte, 0, 0}),
    test_support::CaseName{});

}  // namespace
}  // namespace bridge_test
