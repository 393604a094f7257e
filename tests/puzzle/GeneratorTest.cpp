// New boards: what the generator promises for each board it makes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/BoardRules.h"
#include "puzzle/levels/BoardGenerator.h"
#include "puzzle/levels/CampaignGenerator.h"
#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Solver.h"
#include "puzzle/levels/Symmetry.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

struct GoalCase {
    std::string name;
    levels::BoardGoal goal;
};

// A goal named after the board it asks for: "5x8 clues 8 colours 12".
GoalCase Goal(const levels::BoardGoal& goal) {
    const levels::ShapeGoal& s = goal.shape;
    return {std::to_string(s.width) + "x" + std::to_string(s.height) + " clues " +
                std::to_string(s.clues) + " colours " + std::to_string(s.colours),
            goal};
}

class GeneratedBoards : public testing::TestWithParam<GoalCase> {};

TEST_P(GeneratedBoards, KeepTheRulesHaveOneSolutionAndNeedNoSearch) {
    const levels::BoardGoal& goal = GetParam().goal;
    levels::Random random(31);
    int made = 0;
    for (int t = 0; t < 60; ++t) {
        const std::optional<levels::GeneratedBoard> board = levels::GenerateBoard(goal, random);
        if (!board) {
            continue;
        }
        ++made;
        const puzzle::BoardGrid grid = board->Grid();
        EXPECT_EQ(grid.width, goal.shape.width);
        EXPECT_EQ(grid.height, goal.shape.height);
        EXPECT_EQ(puzzle::FirstBreak(grid, puzzle::FreeColourCells::Forbidden),
                  puzzle::RuleBreak::None)
            << board->cells;
        const puzzle::CellTally tally = puzzle::TallyCells(grid);
        EXPECT_LE(std::abs(tally.clues - goal.shape.clues), 1) << board->cells;
        EXPECT_LE(std::abs(tally.colours - goal.shape.colours), 2) << board->cells;
        const levels::ClueModel model = levels::BuildClueModel(grid);
        EXPECT_EQ(levels::CountSolutions(model, 2).count, 1) << board->cells;
        EXPECT_LE(board->grading.grade, 2) << board->cells;
        std::set<char> colours;
        for (const char mark : board->cells) {
            if (mark >= '0' && mark <= '3') {
                colours.insert(mark);
            }
        }
        EXPECT_EQ(static_cast<int>(colours.size()), goal.distinctColours) << board->cells;
    }
    EXPECT_GE(made, 10);
}

INSTANTIATE_TEST_SUITE_P(Goals, GeneratedBoards,
                         testing::Values(Goal({{3, 3, 2, 3}, 3}), Goal({{4, 4, 3, 5}, 4}),
                                         Goal({{5, 5, 5, 8}, 4}), Goal({{7, 7, 11, 17}, 4}),
                                         Goal({{8, 9, 19, 34}, 4}), Goal({{5, 8, 8, 12}, 2})),
                         test_support::CaseName{});

TEST(GeneratedBoards, SameSeedSameBoard) {
    const levels::BoardGoal goal{{6, 7, 9, 14}, 4};
    levels::Random a(123);
    levels::Random b(123);
    for (int t = 0; t < 10; ++t) {
        const auto first = levels::GenerateBoard(goal, a);
        const auto second = levels::GenerateBoard(goal, b);
        ASSERT_EQ(first.has_value(), second.has_value());
        if (first) {
            EXPECT_EQ(first->cells, second->cells);
        }
    }
}

struct OrbitCase {
    levels::Symmetry symmetry;
    int width;
    int height;
    std::vector<std::vector<int>> someOrbits;
};

class SymmetryOrbits : public testing::TestWithParam<OrbitCase> {};

TEST_P(SymmetryOrbits, CoverTheFrameOnceWithTheImagesOfEachCell) {
    const OrbitCase& c = GetParam();
    const auto orbits = levels::SymmetryOrbits(c.width, c.height, c.symmetry);
    std::vector<int> seen(static_cast<std::size_t>(c.width * c.height), 0);
    for (const auto& orbit : orbits) {
        for (const int cell : orbit) {
            ++seen[static_cast<std::size_t>(cell)];
        }
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    for (const auto& expected : c.someOrbits) {
        EXPECT_NE(std::find(orbits.begin(), orbits.end(), expected), orbits.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SymmetryOrbits,
    testing::Values(OrbitCase{levels::Symmetry::None, 3, 2, {{0}, {5}}},
                    OrbitCase{levels::Symmetry::MirrorColumns, 3, 2, {{0, 2}, {1}, {3, 5}}},
                    OrbitCase{levels::Symmetry::MirrorRows, 2, 3, {{0, 4}, {2}, {3}}},
                    OrbitCase{levels::Symmetry::HalfTurn, 3, 2, {{0, 5}, {1, 4}}},
                    OrbitCase{levels::Symmetry::BothMirrors, 3, 3, {{0, 2, 6, 8}, {4}}},
                    OrbitCase{levels::Symmetry::QuarterTurn, 3, 3, {{0, 2, 6, 8}, {1, 3, 5, 7}}},
                    OrbitCase{levels::Symmetry::Diagonal, 3, 3, {{1, 3}, {4}, {2, 6}}}));

struct LookAlike {
    const char* name;
    puzzle::BoardGrid board;
    bool same;
};

class CanonicalBoards : public testing::TestWithParam<LookAlike> {};

TEST_P(CanonicalBoards, SameUpToTurningMirroringAndRenamingColours) {
    const std::string original = levels::CanonicalBoard({3, 3,
                                                         "#01"
                                                         "2#."
                                                         "..3"});
    EXPECT_EQ(levels::CanonicalBoard(GetParam().board) == original, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Variants, CanonicalBoards,
                         testing::Values(LookAlike{"itself",
                                                   {3, 3,
                                                    "#01"
                                                    "2#."
                                                    "..3"},
                                                   true},
                                         LookAlike{"mirrored left-right",
                                                   {3, 3,
                                                    "10#"
                                                    ".#2"
                                                    "3.."},
                                                   true},
                                         LookAlike{"mirrored top-bottom",
                                                   {3, 3,
                                                    "..3"
                                                    "2#."
                                                    "#01"},
                                                   true},
                                         LookAlike{"half turn",
                                                   {3, 3,
                                                    "3.."
                                                    ".#2"
                                                    "10#"},
                                                   true},
                                         LookAlike{"transposed",
                                                   {3, 3,
                                                    "#2."
                                                    "0#."
                                                    "1.3"},
                                                   true},
                                         LookAlike{"colours renamed",
                                                   {3, 3,
                                                    "#23"
                                                    "0#."
                                                    "..1"},
                                                   true},
                                         LookAlike{"one colour differs",
                                                   {3, 3,
                                                    "#01"
                                                    "2#."
                                                    "..2"},
                                                   false},
                                         LookAlike{"a cell moved",
                                                   {3, 3,
                                                    "#01"
                                                    "2#3"
                                                    "..."},
                                                   false},
                                         LookAlike{"other frame",
                                                   {3, 2,
                                                    "#01"
                                                    "2#."},
                                                   false}),
                         test_support::CaseName{});

}  // namespace
