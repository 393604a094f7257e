// Counting solutions and grading deduction.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/Catalogue.h"
#include "puzzle/TutorialBoards.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/Random.h"
#include "puzzle/levels/Solver.h"
#include "tests/puzzle/BruteForce.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

levels::ClueModel Model(int width, int height, std::string_view cells) {
    return levels::BuildClueModel({width, height, cells});
}

TEST(ClueModel, LeavesOutColourCellsThatTouchNoClue) {
    const levels::ClueModel model = levels::BuildClueModel(puzzle::kTutorialBoards[1]);
    EXPECT_EQ(model.variableCount, 8);
    EXPECT_EQ(model.freeColourCells, 4);
    ASSERT_EQ(model.clueCount, 1);
    EXPECT_EQ(model.clues[0].counts, (levels::ColourCounts{1, 3, 2, 2}));
}

TEST(CountSolutions, AgreesWithEnumerationOnRandomBoards) {
    levels::Random random(11);
    int several = 0;
    int unique = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int width = random.Between(2, 4);
        const int height = random.Between(2, 3);
        const std::string cells = testing_support::RandomCells(random, width * height);
        const levels::ClueModel model = Model(width, height, cells);
        const int expected =
            std::min(testing_support::CountByEnumeration(model, levels::OpenDomains(model)), 2);
        const levels::SolveResult result = levels::CountSolutions(model, 2);
        ASSERT_EQ(result.count, expected) << width << "x" << height << " " << cells;
        several += expected > 1 ? 1 : 0;
        unique += expected == 1 ? 1 : 0;
    }
    EXPECT_GT(several, 100);
    EXPECT_GT(unique, 100);
}

TEST(CountSolutions, FindsTheStoredSolutionOnEveryUniqueCampaignBoard) {
    for (const puzzle::BoardRecord& record : puzzle::CampaignRecords()) {
        const levels::ClueModel model = levels::BuildClueModel(record.grid);
        const levels::SolveResult result = levels::CountSolutions(model, 2);
        ASSERT_GE(result.count, 1) << record.routine;
        if (result.count == 1) {
            for (int v = 0; v < model.variableCount; ++v) {
                const auto at = static_cast<std::size_t>(v);
                EXPECT_EQ(result.found[0][at], model.solution[at]) << record.routine;
            }
        }
    }
}

struct CountCase {
    const char* name;
    int width;
    int height;
    const char* cells;
    int limit;
    int expected;
};

class SolutionCounts : public testing::TestWithParam<CountCase> {};

TEST_P(SolutionCounts, CountUpToTheLimit) {
    const CountCase& c = GetParam();
    EXPECT_EQ(levels::CountSolutions(Model(c.width, c.height, c.cells), c.limit).count, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Boards, SolutionCounts,
                         testing::Values(CountCase{"smallest campaign board", 2, 3,
                                                   "#0"
                                                   ".."
                                                   "#2",
                                                   2, 1},
                                         CountCase{"tutorial 1: any order of its colours", 3, 3,
                                                   "121"
                                                   "3#3"
                                                   "..3",
                                                   2, 2},
                                         CountCase{"tutorial 3", 3, 2,
                                                   "#.."
                                                   "32#",
                                                   2, 1},
                                         CountCase{"limit 1 stops at the first", 3, 3,
                                                   "121"
                                                   "3#3"
                                                   "..3",
                                                   1, 1},
                                         CountCase{"limit above 2 is clamped", 3, 3,
                                                   "121"
                                                   "3#3"
                                                   "..3",
                                                   9, 2},
                                         CountCase{"no colour cells: one empty colouring", 2, 2,
                                                   "#."
                                                   ".#",
                                                   2, 1},
                                         CountCase{"free cells are not counted", 4, 2,
                                                   "#0.1"
                                                   "....",
                                                   2, 1}),
                         test_support::CaseName{});

struct GradeCase {
    const char* name;
    int width;
    int height;
    const char* cells;
    int grade;
    int rounds;
    int pairRounds;
};

class Grades : public testing::TestWithParam<GradeCase> {};

TEST_P(Grades, GradeAndRounds) {
    const GradeCase& c = GetParam();
    const levels::Grading grading = levels::GradeBoard(Model(c.width, c.height, c.cells));
    EXPECT_EQ(grading.grade, c.grade);
    EXPECT_EQ(grading.rounds, c.rounds);
    EXPECT_EQ(grading.pairRounds, c.pairRounds);
    EXPECT_FALSE(grading.contradiction);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, Grades,
    testing::Values(GradeCase{"one round: each clue sees one cell", 2, 3,
                              "#0"
                              ".."
                              "#2",
                              1, 1, 0},
                    // The right clue fixes the 2, then the left clue's other cell is a 3.
                    GradeCase{"two rounds in a chain", 3, 2,
                              "#.."
                              "32#",
                              1, 2, 0},
                    // Each clue alone allows both orders of its 0 and 3; together with
                    // the middle clue's two 0s the corner cell must be 0.
                    GradeCase{"needs a pair of clues", 3, 2,
                              "03#"
                              "##0",
                              2, 3, 1},
                    GradeCase{"several solutions need search", 3, 3,
                              "121"
                              "3#3"
                              "..3",
                              3, 1, 0},
                    GradeCase{"nothing to deduce", 5, 4,
                              ".2..2"
                              "2033."
                              ".1#12"
                              ".122.",
                              3, 0, 0}),
    test_support::CaseName{});

TEST(Grading, DeductionOnlyEverFinishesUniqueBoardsOnTheirSolution) {
    levels::Random random(5);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::string cells = testing_support::RandomCells(random, 12);
        const levels::ClueModel model = Model(4, 3, cells);
        const levels::Grading grading = levels::GradeBoard(model);
        if (grading.grade <= 2) {
            ASSERT_EQ(levels::CountSolutions(model, 2).count, 1) << cells;
        }
        // Single-clue reasoning alone finishes exactly the grade 1 boards.
        levels::Domains domains = levels::OpenDomains(model);
        ASSERT_TRUE(levels::PropagateClues(model, domains));
        bool fixed = true;
        for (int v = 0; v < model.variableCount; ++v) {
            fixed = fixed && levels::IsFixed(domains[static_cast<std::size_t>(v)]);
        }
        ASSERT_EQ(fixed, grading.grade == 1) << cells;
    }
}

}  // namespace
