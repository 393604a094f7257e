// The level tool's listing, print format and check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "puzzle/TutorialBoards.h"
#include "puzzle/levels/BoardListing.h"
#include "tests/support/NamedCase.h"
#include "tools/levels/CatalogueCheck.h"

namespace {

using test_support::PrintTo;

TEST(BoardListing, TutorialsFirstThenEveryStageAndLevel) {
    const std::vector<levels::ListedBoard> boards = levels::ListBoards();
    ASSERT_EQ(boards.size(), 205u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(boards[static_cast<std::size_t>(i)].tutorial);
        EXPECT_EQ(boards[static_cast<std::size_t>(i)].level, -(i + 1));
    }
    for (std::size_t i = 5; i < boards.size(); ++i) {
        EXPECT_FALSE(boards[i].tutorial);
        EXPECT_EQ(boards[i].stage, static_cast<int>(i - 5) / 50);
        EXPECT_EQ(boards[i].level, static_cast<int>(i - 5) % 50);
    }
    EXPECT_EQ(boards[1].freeCells, puzzle::FreeColourCells::Allowed);
    EXPECT_EQ(boards[0].freeCells, puzzle::FreeColourCells::Forbidden);
}

TEST(BoardListing, PrintFormat) {
    const std::vector<levels::ListedBoard> boards = levels::ListBoards();
    EXPECT_EQ(levels::PrintedBoard(boards[0]), "board t -1 tutorial1 3 3\n121\n3#3\n..3\n");
    EXPECT_EQ(levels::PrintedBoard(boards[4]), "board t -5 tutorial5 3 4\n1..\n.#.\n.33\n..#\n");
    EXPECT_EQ(levels::PrintedBoard(boards[5]),
              "board 0 0 LevelScriptL1::level20 2 3\n#0\n..\n#2\n");
    EXPECT_EQ(levels::PrintedBoard(boards[5 + 10]),
              "board 0 10 LevelScriptL3::level05 4 3\n.0#.\n#1#2\n..#.\n");
}

struct Damage {
    const char* name;
    puzzle::BoardGrid grid;
    const char* expected;
};

class DamagedBoards : public testing::TestWithParam<Damage> {};

// Stage 2, level 30 is a generated board; put something else in its place.
TEST_P(DamagedBoards, AreReported) {
    std::vector<levels::ListedBoard> boards = levels::ListBoards();
    levels::ListedBoard& victim = boards[5 + 2 * 50 + 30];
    ASSERT_FALSE(victim.fixed);
    victim.grid = GetParam().grid;
    const levels::CheckResult result = levels::CheckBoards(boards);
    const levels::BoardReport& report = result.boards[5 + 2 * 50 + 30];
    EXPECT_NE(std::find(report.breaks.begin(), report.breaks.end(), GetParam().expected),
              report.breaks.end())
        << levels::BoardLines(result);
    EXPECT_GT(result.BreakCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBoards,
                         testing::Values(Damage{"two solutions",
                                                {5, 5,
                                                 ".0101"
                                                 "2#3#0"
                                                 "0.1.#"
                                                 "31.#3"
                                                 "2##1."},
                                                "generated board has more than one solution"},
                                         Damage{"too small for stage 2",
                                                {2, 3,
                                                 "#1"
                                                 ".."
                                                 "#2"},
                                                "board outside its stage's ranges"},
                                         Damage{"lonely clue",
                                                {5, 5,
                                                 "#...."
                                                 "....."
                                                 "..0#."
                                                 "....."
                                                 "....#"},
                                                "clue cell without a colour neighbour"}),
                         test_support::CaseName{});

TEST(CatalogueCheck, ReportsABoardThatMirrorsAnother) {
    std::vector<levels::ListedBoard> boards = levels::ListBoards();
    const levels::ListedBoard& original = boards[5 + 2 * 50 + 31];
    std::string mirrored(original.grid.cells);
    for (int r = 0; r < original.grid.height; ++r) {
        const auto row = mirrored.begin() + r * original.grid.width;
        std::reverse(row, row + original.grid.width);
    }
    boards[5 + 2 * 50 + 30].grid = {original.grid.width, original.grid.height, mirrored};
    const levels::CheckResult result = levels::CheckBoards(boards);
    const std::vector<std::string>& breaks = result.boards[5 + 2 * 50 + 31].breaks;
    ASSERT_EQ(breaks.size(), 1u) << levels::BoardLines(result);
    EXPECT_EQ(breaks[0], "same board as " + boards[5 + 2 * 50 + 30].name);
}

}  // namespace
