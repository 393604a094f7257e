// The clue count and the solve check on hand-made boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/LevelScript.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

using Counts = std::array<int, 4>;

// Loads a board in the grid notation straight into the board globals.
void LoadGrid(int width, int height, std::string_view cells) {
    puzzle::ClearBoardCells();
    puzzle::WriteBoard({width, height, cells});
}

Counts CountAround(int* values, int index) {
    Counts c{};
    LevelScript::Share()->GetColorNumber(values, index, c[0], c[1], c[2], c[3]);
    return c;
}

struct CountCase {
    const char* name;
    int width;
    int height;
    const char* cells;
    int index;
    Counts expected;
};

class ClueCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ClueCountTest, CountsTheSolutionColoursOfExistingNeighbours) {
    const CountCase& c = GetParam();
    LoadGrid(c.width, c.height, c.cells);
    EXPECT_EQ(CountAround(blockIconInsertType, c.index), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ClueCountTest,
    testing::Values(CountCase{"tutorial board 1 clue",
                              3,
                              3,
                              "121"
                              "3#3"
                              "..3",
                              4,
                              {0, 2, 1, 3}},
                    CountCase{"top-left corner clue",
                              3,
                              2,
                              "#.."
                              "32#",
                              0,
                              {0, 0, 1, 1}},
                    CountCase{"bottom-right corner clue",
                              3,
                              2,
                              "#.."
                              "32#",
                              5,
                              {0, 0, 1, 0}},
                    // Column 2 of row 0 must not see column 0 of row 1 (the next index).
                    CountCase{"right edge does not wrap",
                              3,
                              3,
                              "1.#"
                              "0.."
                              "...",
                              2,
                              {0, 0, 0, 0}},
                    // Column 0 of row 1 must not see column 2 of row 0 (the previous index).
                    CountCase{"left edge does not wrap",
                              3,
                              3,
                              "..2"
                              "#.."
                              "...",
                              3,
                              {0, 0, 0, 0}},
                    CountCase{"top row sees only below and beside",
                              3,
                              2,
                              "1#2"
                              "303",
                              1,
                              {1, 1, 1, 2}},
                    CountCase{"bottom row sees only above and beside",
                              2,
                              3,
                              "12"
                              "30"
                              "#2",
                              4,
                              {1, 0, 1, 1}},
                    CountCase{"other clues count nothing", 3, 1, "###", 1, {0, 0, 0, 0}},
                    CountCase{"tall board keeps rows apart",
                              2,
                              4,
                              "0."
                              "1#"
                              ".2"
                              "33",
                              3,
                              {1, 1, 1, 0}},
                    CountCase{"inner clue with eight neighbours",
                              3,
                              3,
                              "012"
                              "3#0"
                              "123",
                              4,
                              {2, 2, 2, 2}}),
    test_support::CaseName{});

TEST(ClueCount, ValuesOutsideZeroToThreeAndTheCellItselfCountNothing) {
    LoadGrid(3, 3,
             "000"
             "0#0"
             "000");
    std::array<int, puzzle::kMaxCells> values{};
    values.fill(-1);
    const std::array<int, 9> around = {4, 7, -5, 100, 2, -1, 3, 1, 0};
    std::copy(around.begin(), around.end(), values.begin());
    EXPECT_EQ(CountAround(values.data(), 4), (Counts{1, 1, 0, 1}));  // the 2 sits on the clue
}

TEST(ClueCount, EntriesBeyondTheBoardAreNotNeighbours) {
    LoadGrid(3, 2,
             "000"
             "0#0");
    std::array<int, puzzle::kMaxCells> values{};
    values.fill(1);  // stale colours everywhere, also from index 6 on
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>(i)] = 3;
    }
    EXPECT_EQ(CountAround(values.data(), 4), (Counts{0, 0, 0, 5}));
}

TEST(ClueCount, AllOutputsOverwrittenEvenWithoutNeighbours) {
    block_horizontalNo = 0;
    block_verticalNo = 0;
    Counts c = {9, 9, 9, 9};
    LevelScript::Share()->GetColorNumber(blockIconInsertType, 0, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(c, (Counts{0, 0, 0, 0}));
    LoadGrid(2, 2,
             "0#"
             "11");
    c = {9, 9, 9, 9};
    LevelScript::Share()->GetColorNumber(blockIconInsertType, 40, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(c, (Counts{0, 0, 0, 0}));
    LevelScript::Share()->GetColorNumber(nullptr, 1, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(c, (Counts{0, 0, 0, 0}));
}

TEST(ClueCount, CorruptSizeLargerThanTheArraysReadsNothingBeyondThem) {
    puzzle::ClearBoardCells();
    blockIconInsertType[70] = 2;
    block_horizontalNo = 8;
    block_verticalNo = 72;
    Counts c{};
    // Cell 71's lower neighbours would lie at 78..80, past the arrays' end.
    LevelScript::Share()->GetColorNumber(blockIconInsertType, 71, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(c, (Counts{0, 0, 1, 0}));
}

class SolveCheck : public testing::Test {
  protected:
    // Tutorial board 1: colours 1 2 1 / 3 # 3 / . . 3 around one clue.
    void SetUp() override { LevelScript::Share()->initWhichLevel(0, -1); }

    static void Colour(std::initializer_list<std::pair<int, int>> cellColours) {
        for (const auto& [cell, colour] : cellColours) {
            blockIconInputType[cell] = colour;
        }
    }
    static bool Solved() { return LevelScript::Share()->CheckSolve(); }
};

TEST_F(SolveCheck, FreshBoardIsNotSolved) {
    EXPECT_FALSE(Solved());
}

TEST_F(SolveCheck, StoredSolutionSolves) {
    Colour({{0, 1}, {1, 2}, {2, 1}, {3, 3}, {5, 3}, {8, 3}});
    EXPECT_TRUE(Solved());
}

TEST_F(SolveCheck, ColouringWithTheSameCountsSolvesThoughCellsDiffer) {
    Colour({{0, 2}, {1, 1}, {2, 3}, {3, 1}, {5, 3}, {8, 3}});
    EXPECT_TRUE(Solved());
}

TEST_F(SolveCheck, AColourTheClueDoesNotNeedUnsolves) {
    Colour({{0, 1}, {1, 2}, {2, 1}, {3, 3}, {5, 3}, {8, 0}});
    EXPECT_FALSE(Solved());
}

TEST_F(SolveCheck, AnUncolouredCellWhoseColourIsNeededUnsolves) {
    Colour({{0, 1}, {1, 2}, {2, 1}, {3, 3}, {5, 3}});
    EXPECT_FALSE(Solved());
}

TEST(SolveCheckFreeCells, ColourCellsThatTouchNoClueNeverMatter) {
    LevelScript::Share()->initWhichLevel(0, -2);
    std::copy(std::begin(blockIconInsertType), std::end(blockIconInsertType),
              std::begin(blockIconInputType));
    for (const int freeCell : {1, 4, 5, 14}) {
        blockIconInputType[freeCell] = puzzle::kNoColour;
    }
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
    blockIconInputType[4] = 0;
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
}

TEST(SolveCheckEdgeBoards, BoardsWithoutCountsToMeetAreSolved) {
    LoadGrid(3, 1, "#.#");  // clues that see nothing count (0, 0, 0, 0)
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
    LoadGrid(2, 2,
             "0."
             ".1");  // no clue at all
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
    block_horizontalNo = 0;
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
    block_horizontalNo = 3;
    block_verticalNo = -2;
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
}

TEST(ClueByClue, EachClueIsSeenOnceInIndexOrderWithItsOwnVerdict) {
    LoadGrid(4, 2,
             "#01#"
             "2.3#");
    blockIconInputType[1] = 0;  // the clue at 0 sees 0 and 2 in the solution
    blockIconInputType[4] = 2;
    blockIconInputType[2] = 1;  // the clue at 3 sees 1 and 3, the one at 7 sees 1, 3 and the clue
    blockIconInputType[6] = 0;
    std::vector<std::pair<int, bool>> seen;
    const bool allMet =
        puzzle::CheckClues([&seen](int index, bool met) { seen.emplace_back(index, met); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, true}, {3, false}, {7, false}}));
    EXPECT_FALSE(allMet);
    EXPECT_EQ(allMet, LevelScript::Share()->CheckSolve());
    blockIconInputType[6] = 3;
    EXPECT_TRUE(puzzle::CheckClues());
    EXPECT_TRUE(LevelScript::Share()->CheckSolve());
}

struct SizeCase {
    int width;
    int height;
    int cells;
};

class BoardCells : public testing::TestWithParam<SizeCase> {};

TEST_P(BoardCells, CountsWTimesHCappedAndNoneForASideOutsideTheArrays) {
    block_horizontalNo = GetParam().width;
    block_verticalNo = GetParam().height;
    EXPECT_EQ(puzzle::BoardCellCount(), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardCells,
                         testing::Values(SizeCase{3, 3, 9}, SizeCase{8, 9, 72}, SizeCase{8, 72, 72},
                                         SizeCase{0, 5, 0}, SizeCase{3, -2, 0}, SizeCase{73, 1, 0},
                                         SizeCase{1 << 20, 1 << 20, 0}));

}  // namespace
