// The board and catalogue rules that the catalogue is compiled against.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "puzzle/BoardRules.h"
#include "puzzle/CampaignCatalogue.h"
#include "puzzle/FixedBoards.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

using puzzle::FreeColourCells;
using puzzle::RuleBreak;

// The rules run at compile time.
static_assert(puzzle::FirstBreak({2, 3,
                                  "#0"
                                  ".."
                                  "#2"},
                                 FreeColourCells::Forbidden) == RuleBreak::None);
static_assert(puzzle::FirstBreak({2, 2,
                                  "#."
                                  ".."},
                                 FreeColourCells::Forbidden) == RuleBreak::ClueWithoutColourCell);
static_assert(puzzle::FirstBreak(puzzle::kCampaignRecords, puzzle::kCampaignTable).rule ==
              RuleBreak::None);

struct GridCase {
    const char* name;
    puzzle::BoardGrid grid;
    FreeColourCells freeCells;
    std::vector<RuleBreak> expected;
};

class GridRules : public testing::TestWithParam<GridCase> {};

TEST_P(GridRules, ReportsEveryBrokenRule) {
    const GridCase& c = GetParam();
    std::vector<RuleBreak> found;
    puzzle::CheckGrid(c.grid, c.freeCells, [&](RuleBreak rule) { found.push_back(rule); });
    EXPECT_EQ(found, c.expected);
}

constexpr auto kForbidden = FreeColourCells::Forbidden;
const std::string kLargestFrame = "#0" + std::string(68, '.') + "0#";

INSTANTIATE_TEST_SUITE_P(
    Boards, GridRules,
    testing::Values(GridCase{"good board",
                             {3, 2,
                              "#.."
                              "32#"},
                             kForbidden,
                             {}},
                    GridCase{"largest frame", {8, 9, kLargestFrame}, kForbidden, {}},
                    GridCase{"one column", {1, 3, "#0#"}, kForbidden, {RuleBreak::SizeOutOfRange}},
                    GridCase{"nine columns",
                             {9, 2,
                              "#0......."
                              "........."},
                             kForbidden,
                             {RuleBreak::SizeOutOfRange}},
                    GridCase{"ten rows",
                             {2, 10,
                              "#0"
                              ".."
                              ".."
                              ".."
                              ".."
                              ".."
                              ".."
                              ".."
                              ".."
                              ".."},
                             kForbidden,
                             {RuleBreak::SizeOutOfRange}},
                    GridCase{"short grid",
                             {3, 2,
                              "#.."
                              "32"},
                             kForbidden,
                             {RuleBreak::GridLengthMismatch}},
                    GridCase{"long grid",
                             {2, 2,
                              "#0"
                              "..."},
                             kForbidden,
                             {RuleBreak::GridLengthMismatch}},
                    GridCase{"colour 4",
                             {2, 2,
                              "#4"
                              ".."},
                             kForbidden,
                             {RuleBreak::UnknownMark, RuleBreak::ClueWithoutColourCell}},
                    GridCase{"stray letter",
                             {2, 2,
                              "#0"
                              "x."},
                             kForbidden,
                             {RuleBreak::UnknownMark}},
                    GridCase{"clue beside clues only",
                             {3, 2,
                              "##0"
                              "..."},
                             kForbidden,
                             {RuleBreak::ClueWithoutColourCell}},
                    GridCase{"colour cell out of reach",
                             {4, 2,
                              "#0.1"
                              "...."},
                             kForbidden,
                             {RuleBreak::ColourCellWithoutClue}},
                    GridCase{"out of reach but allowed",
                             {4, 2,
                              "#0.1"
                              "...."},
                             FreeColourCells::Allowed,
                             {}},
                    // Column 3 of row 0 is next in memory to column 0 of row 1, not beside it.
                    GridCase{"no wrap-around",
                             {4, 2,
                              "...#"
                              "0..."},
                             kForbidden,
                             {RuleBreak::ClueWithoutColourCell, RuleBreak::ColourCellWithoutClue}}),
    test_support::CaseName{});

TEST(RoutineNames, TwoOrThreeDigitsAfterLevel) {
    for (const char* good : {"level20", "level003", "level00", "level999"}) {
        EXPECT_TRUE(puzzle::IsRoutineName(good)) << good;
    }
    for (const char* bad : {"level1", "level1234", "Level20", "lvl20", "level2a", "level", ""}) {
        EXPECT_FALSE(puzzle::IsRoutineName(bad)) << bad;
    }
}

// A copy of the catalogue that a test may break in one place.
struct CatalogueCopy {
    std::array<puzzle::BoardRecord, puzzle::kCampaignBoardCount> records = puzzle::kCampaignRecords;
    puzzle::CampaignTable table = puzzle::kCampaignTable;

    std::vector<RuleBreak> Breaks() const {
        std::vector<RuleBreak> found;
        puzzle::CheckCatalogue(records, table, [&](puzzle::RuleBreakAt b) {
            if (std::find(found.begin(), found.end(), b.rule) == found.end()) {
                found.push_back(b.rule);
            }
        });
        return found;
    }
};

struct Mutation {
    const char* name;
    void (*apply)(CatalogueCopy&);
    std::vector<RuleBreak> expected;
};

class CatalogueRules : public testing::TestWithParam<Mutation> {};

TEST_P(CatalogueRules, CatchTheBrokenCatalogue) {
    CatalogueCopy copy;
    ASSERT_TRUE(copy.Breaks().empty());
    GetParam().apply(copy);
    EXPECT_EQ(copy.Breaks(), GetParam().expected);
}

// The first record of holder L2 (records are grouped by holder).
std::size_t FirstOfL2(const CatalogueCopy& c) {
    return static_cast<std::size_t>(std::find_if(c.records.begin(), c.records.end(),
                                                 [](const puzzle::BoardRecord& r) {
                                                     return r.holder == puzzle::HolderId::L2;
                                                 }) -
                                    c.records.begin());
}

INSTANTIATE_TEST_SUITE_P(
    Mutations, CatalogueRules,
    testing::Values(Mutation{"routine renamed badly",
                             [](CatalogueCopy& c) {
                                 const std::size_t at = FirstOfL2(c);
                                 for (auto& row : c.table) {
                                     for (auto& e : row) {
                                         if (e.holder == c.records[at].holder &&
                                             e.routine == c.records[at].routine) {
                                             e.routine = "lev12";
                                         }
                                     }
                                 }
                                 c.records[at].routine = "lev12";
                             },
                             {RuleBreak::BadRoutineName}},
                    Mutation{"two routines of a holder share a name",
                             [](CatalogueCopy& c) { c.records[1].routine = c.records[0].routine; },
                             {RuleBreak::RoutineNameRepeated, RuleBreak::UnknownCampaignRoutine}},
                    Mutation{"record moved to another holder",
                             [](CatalogueCopy& c) {
                                 c.records[FirstOfL2(c)].holder = puzzle::HolderId::L1;
                             },
                             // L1 has a routine of the same name, so the moved one repeats it.
                             {RuleBreak::RoutineNameRepeated, RuleBreak::HolderRoutineCount,
                              RuleBreak::UnknownCampaignRoutine}},
                    Mutation{"holders out of order",
                             [](CatalogueCopy& c) { std::swap(c.records[0], c.records.back()); },
                             {RuleBreak::RecordsOutOfHolderOrder}},
                    Mutation{"the same board twice",
                             [](CatalogueCopy& c) {
                                 // Two boards of one stage, so that both still fit its ranges.
                                 const auto at = [&](int level) {
                                     const puzzle::CampaignEntry& e =
                                         c.table[2][static_cast<std::size_t>(level)];
                                     return static_cast<std::size_t>(
                                         puzzle::FindRecord(c.records, e.holder, e.routine));
                                 };
                                 c.records[at(3)].grid = c.records[at(4)].grid;
                             },
                             {RuleBreak::DuplicateBoard}},
                    Mutation{"table names an unknown routine",
                             [](CatalogueCopy& c) { c.table[2][3].routine = "level777"; },
                             {RuleBreak::UnknownCampaignRoutine}},
                    Mutation{"table uses a routine twice",
                             [](CatalogueCopy& c) { c.table[2][3] = c.table[2][4]; },
                             {RuleBreak::CampaignRoutineReused}},
                    Mutation{"stage 3 plays the smallest board",
                             [](CatalogueCopy& c) { std::swap(c.table[3][5], c.table[0][0]); },
                             {RuleBreak::StageRangeBreak}},
                    Mutation{"a board with a lonely clue",
                             [](CatalogueCopy& c) {
                                 c.records[7].grid = {2, 3,
                                                      "#0"
                                                      ".."
                                                      "#."};
                             },
                             {RuleBreak::ClueWithoutColourCell, RuleBreak::StageRangeBreak}}),
    test_support::CaseName{});

TEST(FixedBoards, MustStayInPlace) {
    CatalogueCopy copy;
    EXPECT_TRUE(puzzle::FixedBoardsInPlace(copy.records, copy.table));
    std::swap(copy.table[0][0], copy.table[0][1]);
    EXPECT_FALSE(puzzle::FixedBoardsInPlace(copy.records, copy.table));
}

}  // namespace
