// The tutorial's step texts against what its board shows: the tutorial runs
// no solve check, so no clue fades and no board is solved there, and its
// second board shows a at step 11 and b only at step 12.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/assets/StringTables.h"
#include "tests/support/NamedCase.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

constexpr int kSteps = 13;
constexpr int kRevealA = 11;
constexpr int kRevealB = 12;

// The phrases of one language that the checks look for.
struct TutorialWords {
    const char* name;  // the language
    // Opens a rule of play (what happens in a puzzle, not on this board).
    const char* rule;
    // A clue fading, a board solved or won.
    std::vector<const char*> outcomes;
    const char* aIsGreen;
    const char* bIsBlue;
};

class TutorialTextsTest : public testing::TestWithParam<TutorialWords> {
  protected:
    void SetUp() override {
        const TablePtr table = LoadTable(GetParam().name);
        ASSERT_TRUE(table);
        for (int step = 1; step <= kSteps; ++step) {
            const auto text = TextOf(*table, "Help" + std::to_string(step));
            ASSERT_TRUE(text) << "Help" << step;
            steps_.push_back(*text);
        }
    }
    // The first step whose text holds `phrase`, or nothing.
    std::optional<int> firstStepWith(const char* phrase) const {
        for (int step = 1; step <= kSteps; ++step) {
            if (steps_[static_cast<std::size_t>(step - 1)].find(phrase) != std::string::npos) {
                return step;
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> steps_;
};

TEST_P(TutorialTextsTest, FadingAndSolvingAreToldAsRulesOfAPuzzle) {
    for (int step = 1; step <= kSteps; ++step) {
        const std::string& text = steps_[static_cast<std::size_t>(step - 1)];
        for (const char* outcome : GetParam().outcomes) {
            if (text.find(outcome) != std::string::npos) {
                EXPECT_TRUE(text.find(GetParam().rule) != std::string::npos)
                    << "Help" << step << " tells \"" << outcome
                    << "\" as if the board showed it: " << text;
            }
        }
    }
}

TEST_P(TutorialTextsTest, AIsWorkedOutBeforeBAndNeitherAfterItShows) {
    const std::optional<int> a = firstStepWith(GetParam().aIsGreen);
    const std::optional<int> b = firstStepWith(GetParam().bIsBlue);
    ASSERT_TRUE(a) << "no step works out a";
    ASSERT_TRUE(b) << "no step works out b";
    EXPECT_LT(*a, *b) << "a is shown first, so it is worked out first";
    EXPECT_LE(*a, kRevealA);
    EXPECT_LE(*b, kRevealB);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, TutorialTextsTest,
    testing::Values(
        TutorialWords{"EN", "In a puzzle", {"fade", "solved", "win"}, "a is green", "b is blue"},
        TutorialWords{"SC", "在谜题中", {"变淡", "解开", "过关"}, "a 是绿色", "b 是蓝色"},
        TutorialWords{"TC", "在謎題中", {"變淡", "解開", "過關"}, "a 是綠色", "b 是藍色"}),
    test_support::CaseName{});

TEST(TutorialTexts, AreCheckedInEveryLanguage) {
    EXPECT_EQ(LanguageCodes(), (std::vector<std::string>{"EN", "SC", "TC"}));
}

}  // namespace
}  // namespace assets_test
