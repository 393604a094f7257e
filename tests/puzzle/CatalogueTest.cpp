// The stored boards: tutorial boards, the fixed campaign boards, the
// holders and the campaign table.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "puzzle/Board.h"
#include "puzzle/BoardHolder.h"
#include "puzzle/BoardRules.h"
#include "puzzle/Catalogue.h"
#include "puzzle/LevelScript.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

using Counts = std::array<int, 4>;

Counts StatedCounts(const puzzle::BoardGrid& grid, int row, int column) {
    Counts counts{};
    puzzle::ForEachNeighbour(grid.width, grid.height, row * grid.width + column, [&](int n) {
        const puzzle::CellMark mark = puzzle::MarkAt(grid, n);
        if (mark.kind == puzzle::CellKind::Colour) {
            ++counts[static_cast<std::size_t>(mark.colour)];
        }
    });
    return counts;
}

struct ClueReading {
    int row;
    int column;
    Counts counts;
};

struct KnownBoard {
    const char* name;
    const puzzle::BoardGrid* grid;
    int width;
    int height;
    const char* cells;
    std::vector<ClueReading> clues;
};

class KnownBoards : public testing::TestWithParam<KnownBoard> {};

TEST_P(KnownBoards, StoredAsGivenWithTheirClueReadings) {
    const KnownBoard& b = GetParam();
    ASSERT_NE(b.grid, nullptr);
    EXPECT_EQ(b.grid->width, b.width);
    EXPECT_EQ(b.grid->height, b.height);
    EXPECT_EQ(b.grid->cells, b.cells);
    for (const ClueReading& clue : b.clues) {
        EXPECT_EQ(puzzle::MarkAt(*b.grid, clue.row * b.width + clue.column).kind,
                  puzzle::CellKind::Clue);
        EXPECT_EQ(StatedCounts(*b.grid, clue.row, clue.column), clue.counts)
            << "clue at " << clue.row << "," << clue.column;
    }
}

const puzzle::BoardGrid* Campaign(int stage, int level) {
    const puzzle::BoardRecord* record = puzzle::CampaignBoard(stage, level);
    return record != nullptr ? &record->grid : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    TutorialAndFixed, KnownBoards,
    testing::Values(KnownBoard{"tutorial 1",
                               puzzle::TutorialBoard(1),
                               3,
                               3,
                               "121"
                               "3#3"
                               "..3",
                               {{1, 1, {0, 2, 1, 3}}}},
                    KnownBoard{"tutorial 2",
                               puzzle::TutorialBoard(2),
                               5,
                               4,
                               ".2..2"
                               "2033."
                               ".1#12"
                               ".122.",
                               {{2, 2, {1, 3, 2, 2}}}},
                    KnownBoard{"tutorial 3",
                               puzzle::TutorialBoard(3),
                               3,
                               2,
                               "#.."
                               "32#",
                               {{0, 0, {0, 0, 1, 1}}, {1, 2, {0, 0, 1, 0}}}},
                    KnownBoard{"tutorial 4",
                               puzzle::TutorialBoard(4),
                               3,
                               4,
                               "1.."
                               ".#."
                               ".33"
                               "..#",
                               {{1, 1, {0, 1, 0, 2}}, {3, 2, {0, 0, 0, 2}}}},
                    KnownBoard{"tutorial 5",
                               puzzle::TutorialBoard(5),
                               3,
                               4,
                               "1.."
                               ".#."
                               ".33"
                               "..#",
                               {{1, 1, {0, 1, 0, 2}}, {3, 2, {0, 0, 0, 2}}}},
                    KnownBoard{"stage 0 level 0",
                               Campaign(0, 0),
                               2,
                               3,
                               "#0"
                               ".."
                               "#2",
                               {{0, 0, {1, 0, 0, 0}}, {2, 0, {0, 0, 1, 0}}}},
                    KnownBoard{"stage 0 level 10",
                               Campaign(0, 10),
                               4,
                               3,
                               ".0#."
                               "#1#2"
                               "..#.",
                               {}},
                    KnownBoard{"stage 1 level 0",
                               Campaign(1, 0),
                               6,
                               6,
                               ".....0"
                               ".0.1#."
                               "..##31"
                               "..2.#1"
                               "0##.3."
                               ".21#..",
                               {}},
                    KnownBoard{"stage 3 level 11",
                               Campaign(3, 11),
                               8,
                               9,
                               "...#12.."
                               "...2#.#."
                               "1#2#300#"
                               "1301#2#1"
                               "0#00#31."
                               "02#303#."
                               "#1#1#.1."
                               ".0332#0."
                               ".#0#1#..",
                               {{6, 4, {1, 1, 1, 3}}, {7, 5, {1, 2, 1, 0}}, {8, 5, {1, 1, 1, 0}}}}),
    test_support::CaseName{});

struct FixedPlace {
    int stage;
    int level;
    puzzle::HolderId holder;
    const char* routine;
};

class FixedRoutines : public testing::TestWithParam<FixedPlace> {};

TEST_P(FixedRoutines, SitAtTheirStageAndLevel) {
    const FixedPlace& f = GetParam();
    const puzzle::CampaignEntry* entry = puzzle::CampaignEntryAt(f.stage, f.level);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->holder, f.holder);
    EXPECT_EQ(entry->routine, f.routine);
}

INSTANTIATE_TEST_SUITE_P(FourBoards, FixedRoutines,
                         testing::Values(FixedPlace{0, 0, puzzle::HolderId::L1, "level20"},
                                         FixedPlace{0, 10, puzzle::HolderId::L3, "level05"},
                                         FixedPlace{1, 0, puzzle::HolderId::L3, "level11"},
                                         FixedPlace{3, 11, puzzle::HolderId::L1, "level003"}));

TEST(Holders, HoldTheirNumberOfWellNamedRoutines) {
    EXPECT_EQ(LevelScriptL1::Routines().size(), 57u);
    EXPECT_EQ(LevelScriptL2::Routines().size(), 18u);
    EXPECT_EQ(LevelScriptL3::Routines().size(), 57u);
    EXPECT_EQ(LevelScriptL4::Routines().size(), 68u);
    for (const puzzle::BoardRecord& record : puzzle::CampaignRecords()) {
        EXPECT_TRUE(puzzle::IsRoutineName(record.routine)) << record.routine;
    }
    for (const puzzle::BoardRecord& record : LevelScriptL2::Routines()) {
        EXPECT_EQ(record.holder, puzzle::HolderId::L2);
    }
}

TEST(Holders, RunWritesTheNamedBoardOrNothing) {
    puzzle::ClearBoardCells();
    const LevelScriptL3 holder;
    EXPECT_FALSE(holder.Run("level999"));
    EXPECT_EQ(blockType[0], -1);
    EXPECT_TRUE(holder.Run("level05"));
    EXPECT_EQ(block_horizontalNo, 4);
    EXPECT_EQ(blockType[1], 1);
    EXPECT_EQ(blockIconInsertType[7], 2);
}

TEST(CampaignTable, UsesEveryRoutineOnce) {
    std::set<std::pair<int, std::string>> used;
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            const puzzle::BoardRecord* record = puzzle::CampaignBoard(stage, level);
            ASSERT_NE(record, nullptr);
            const puzzle::CampaignEntry* entry = puzzle::CampaignEntryAt(stage, level);
            EXPECT_EQ(record->holder, entry->holder);
            EXPECT_EQ(record->routine, entry->routine);
            used.emplace(puzzle::HolderIndex(record->holder), std::string(record->routine));
            EXPECT_TRUE(puzzle::FitsStage(record->grid, stage)) << stage << "/" << level;
        }
    }
    EXPECT_EQ(used.size(), 200u);
}

TEST(CampaignTable, AddressesOutsideTheCampaignHaveNoBoard) {
    for (const auto& [stage, level] :
         std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 50}, {2, -3}}) {
        EXPECT_EQ(puzzle::CampaignBoard(stage, level), nullptr);
        EXPECT_EQ(puzzle::CampaignEntryAt(stage, level), nullptr);
    }
    EXPECT_EQ(puzzle::TutorialBoard(0), nullptr);
    EXPECT_EQ(puzzle::TutorialBoard(6), nullptr);
}

}  // namespace
