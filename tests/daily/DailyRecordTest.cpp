// The file of the boards of the day: what is written reads back the same
// (CR LF line ends too), and anything else is damaged as a whole.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/daily/DailyRecord.h"
#include "tests/support/NamedCase.h"

namespace daily {
namespace {

using test_support::PrintTo;

// Checks the text form of a DailyRecord in both directions, using one sample record and its
// literal text. Sample() and kSampleText describe the same data and must be changed together. The
// damage table derives its inputs from that text by swapping one fragment per case, and expects
// the decoder to return no value at all rather than a partly filled record.
DailyRecord Sample() {
    DailyRecord record;
    record.progress[0] = {20820, 3, 95, 7};
    // Slot 1 keeps its default, which the text shows as "medium - 0 0 0". The negative first
    // number here has to survive the round trip, although a negative last number is refused below.
    record.progress[2] = {-5, 1, 1, 1};
    // 2147483647 is the largest signed 32-bit value, so the top of that range must be written and
    // read without overflow.
    record.progress[3] = {20000, 2147483647, 0, 2147483647};
    return record;
}

constexpr const char* kSampleText =
    "pexiro-daily 1\n"
    "easy 20820 3 95 7\n"
    "medium - 0 0 0\n"
    "hard -5 1 1 1\n"
    "expert 20000 2147483647 0 2147483647\n";

TEST(DailyRecordFile, IsWrittenAsDocumented) {
    EXPECT_EQ(EncodeDailyRecord(Sample()), kSampleText);
}

TEST(DailyRecordFile, ReadsBackWhatWasWritten) {
    EXPECT_EQ(DecodeDailyRecord(EncodeDailyRecord(Sample())), Sample());
    EXPECT_EQ(DecodeDailyRecord(EncodeDailyRecord(DailyRecord{})), DailyRecord{});
}

TEST(DailyRecordFile, ReadsCrLfAndAMissingLastLineEnd) {
    std::string crlf;
    for (const char c : std::string(kSampleText)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(DecodeDailyRecord(crlf), Sample());
    std::string unended(kSampleText);
    unended.pop_back();
    EXPECT_EQ(DecodeDailyRecord(unended), Sample());
}

struct Damage {
    std::string name;
    std::string from;  // replaced in the sample text ...
    std::string to;    // ... by this
};

class DamagedRecords : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecords, AreRefusedWhole) {
    std::string text(kSampleText);
    const std::size_t at = text.find(GetParam().from);
    // A fragment that no longer occurs in the sample must stop the test here, because replace()
    // throws when its position is npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, GetParam().from.size(), GetParam().to);
    EXPECT_FALSE(DecodeDailyRecord(text).has_value()) << text;
}

// The replacement hits the first match in the text. The NUL case passes an explicit length of 2,
// since a plain literal would end at the zero byte and become just "9".
INSTANTIATE_TEST_SUITE_P(
    Daily, DamagedRecords,
    ::testing::Values(
        Damage{"another version", "pexiro-daily 1", "pexiro-daily 2"},
        Damage{"no first line", "pexiro-daily 1\n", ""},
        Damage{"a line missing", "medium - 0 0 0\n", ""},
        Damage{"a line too many", "expert", "expert 1 1 1 1\nexpert"},
        Damage{"difficulties swapped", "easy 20820", "hard 20820"},
        Damage{"a field missing", "easy 20820 3 95 7", "easy 20820 3 95"},
        Damage{"a field too many", "easy 20820 3 95 7", "easy 20820 3 95 7 1"},
        Damage{"a negative count", "3 95 7", "3 95 -7"},
        Damage{"a streak without a day", "medium - 0", "medium - 4"},
        Damage{"a day without a streak", "easy 20820 3", "easy 20820 0"},
        Damage{"ten digits", "95 7", "9500000000 7"}, Damage{"not a number", "95 7", "9x 7"},
        Damage{"a leading zero", "95 7", "095 7"},
        Damage{"minus zero", "easy 20820 3", "easy -0 3"}, Damage{"a plus sign", "95 7", "+95 7"},
        Damage{"two spaces", "easy 20820", "easy  20820"},
        Damage{"a blank line", "medium", "\nmedium"}, Damage{"a NUL", "95", std::string("9\0", 2)}),
    test_support::CaseName{});

TEST(DailyRecordFile, EmptyTextIsDamaged) {
    EXPECT_FALSE(DecodeDailyRecord("").has_value());
}

}  // namespace
}  // namespace daily
