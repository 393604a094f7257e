// Names handed to the VM are in its modified UTF-8: NUL and supplementary
// characters differ from standard UTF-8; everything else is the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "bridge/jni/JniStrings.h"
#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

using namespace std::string_literals;

struct ModifiedCase {
    const char* name;
    std::string utf8;
    std::string modified;
};

class ModifiedUtf8Test : public testing::TestWithParam<ModifiedCase> {};

TEST_P(ModifiedUtf8Test, EncodesAsTheVmReadsIt) {
    EXPECT_EQ(bridge::jni::toModifiedUtf8(GetParam().utf8), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ModifiedUtf8Test,
    testing::Values(ModifiedCase{"AsciiClassPath", "com/pexiro/game/AppActivity",
                                 "com/pexiro/game/AppActivity"},
                    ModifiedCase{"TwoAndThreeBytes",
                                 "Pr\xC3\xBC"
                                 "fung\xE6\xBC\xA2",
                                 "Pr\xC3\xBC"
                                 "fung\xE6\xBC\xA2"},
                    // U+1D49C: two surrogates of three bytes each instead of four bytes.
                    ModifiedCase{"Supplementary", "Host\xF0\x9D\x92\x9C",
                                 "Host\xED\xA0\xB5\xED\xB2\x9C"},
                    ModifiedCase{"Nul", "a\0b"s,
                                 "a\xC0\x80"
                                 "b"},
                    ModifiedCase{"IllFormedBecomesReplacement", "a\xFF", "a\xEF\xBF\xBD"}),
    test_support::CaseName{});

}  // namespace
}  // namespace bridge_test
