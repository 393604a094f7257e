// The case-naming helper: a case prints as its name, whether the name is a C
// string or a std::string, and an instantiated case is registered under that
// name made of letters, digits and "_".
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using test_support::PrintTo;

struct CharNamedCase {
    const char* name;
    int value;
};

struct StringNamedCase {
    std::string name;
    double value;
};

// GoogleTest's own printer would show these as their bytes.
TEST(NamedCase, PrintsAsItsName) {
    EXPECT_EQ(::testing::PrintToString(CharNamedCase{"two solutions", 7}), "two solutions");
    EXPECT_EQ(::testing::PrintToString(StringNamedCase{"EN Help1", 0.5}), "EN Help1");
}

TEST(NamedCase, CaseNameMapsTheNameAndNotTheIndex) {
    const test_support::CaseName caseName;
    EXPECT_EQ(caseName(::testing::TestParamInfo<CharNamedCase>({"two solutions", 1}, 4)),
              "two_solutions");
    EXPECT_EQ(caseName(::testing::TestParamInfo<StringNamedCase>({"zh-Hans: Help1", 2.0}, 0)),
              "zh_Hans__Help1");
}

struct MappingCase {
    const char* name;
    std::string_view text;
    const char* expected;
};

const MappingCase kMappings[] = {
    {"letters and digits stay", "Level20xyz", "Level20xyz"},
    {"spaces and punctuation", "tutorial 1: any order", "tutorial_1__any_order"},
    // The characters just outside each of the three ranges.
    {"range edges", "@AZ[`az{/09:", "_AZ__az__09_"},
    {"each byte of a non-ASCII character",
     "Pr\xC3\xBC"
     "fung",
     "Pr__fung"},
    {"embedded NUL", std::string_view("a\0b", 3), "a_b"},
    {"empty", "", "_"},
};

class TestNameOfText : public ::testing::TestWithParam<MappingCase> {};

TEST_P(TestNameOfText, KeepsLettersAndDigitsAndMakesTheRestUnderscores) {
    EXPECT_EQ(test_support::TestNameOf(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TestNameOfText, ::testing::ValuesIn(kMappings),
                         test_support::CaseName{});

// What GoogleTest registered for the running case: its name in the list of
// tests, and the parameter text that a failure message prints.
struct RegisteredCase {
    std::string name;
    const char* registeredAs;
};

class RegisteredCases : public ::testing::TestWithParam<RegisteredCase> {};

TEST_P(RegisteredCases, AreListedAndPrintedUnderTheirNames) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->value_param(), nullptr);
    EXPECT_EQ(std::string(info->name()),
              std::string("AreListedAndPrintedUnderTheirNames/") + GetParam().registeredAs);
    EXPECT_EQ(std::string(info->value_param()), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, RegisteredCases,
                         ::testing::Values(RegisteredCase{"EN Help1", "EN_Help1"},
                                           RegisteredCase{"onCB_HasCache answers -1",
                                                          "onCB_HasCache_answers__1"}),
                         test_support::CaseName{});

}  // namespace
