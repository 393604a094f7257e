// The rules every stored board and the campaign catalogue keep, written once
// as constexpr code so that the catalogue is checked when it is compiled and
// the level tool reports the same rules at run time.
//
//   CheckGrid      one board: size, marks, clue and colour neighbourhoods
//   CheckCatalogue the campaign: holders, routine names, table, stage ranges
//   FirstBreak     the first break of either, for static_assert
//   CatalogueKeepsTheRules  a compile error that names the broken rule
#pragma once

#include <array>
#include <string_view>

#include "puzzle/BoardRecord.h"
#include "puzzle/Neighbours.h"

namespace puzzle {

enum class RuleBreak {
    None,
    SizeOutOfRange,           // W not 2..8, H not 2..9 or W x H above 72
    GridLengthMismatch,       // the grid string does not hold W x H marks
    UnknownMark,              // a mark other than '.', '#', '0'..'3'
    ClueWithoutColourCell,    // a clue cell with no colour cell among its neighbours
    ColourCellWithoutClue,    // a colour cell that no clue sees
    RecordsOutOfHolderOrder,  // records not grouped holder by holder
    HolderRoutineCount,       // a holder without its number of routines
    BadRoutineName,           // not `level` and two or three digits
    RoutineNameRepeated,      // two routines of one holder share a name
    UnknownCampaignRoutine,   // a table entry names no stored routine
    CampaignRoutineReused,    // two table entries name the same routine
    DuplicateBoard,           // two routines write the same board
    StageRangeBreak,          // size or cell counts outside the stage's ranges
};

constexpr std::string_view RuleBreakText(RuleBreak rule) {
    switch (rule) {
        case RuleBreak::None:
            return "no rule broken";
        case RuleBreak::SizeOutOfRange:
            return "size outside 2..8 x 2..9 or above 72 cells";
        case RuleBreak::GridLengthMismatch:
            return "grid does not hold W x H cells";
        case RuleBreak::UnknownMark:
            return "cell mark other than . # 0 1 2 3";
        case RuleBreak::ClueWithoutColourCell:
            return "clue cell without a colour neighbour";
        case RuleBreak::ColourCellWithoutClue:
            return "colour cell that touches no clue";
        case RuleBreak::RecordsOutOfHolderOrder:
            return "records not grouped by holder";
        case RuleBreak::HolderRoutineCount:
            return "holder has the wrong number of routines";
        case RuleBreak::BadRoutineName:
            return "routine name is not level + 2 or 3 digits";
        case RuleBreak::RoutineNameRepeated:
            return "routine name repeated within a holder";
        case RuleBreak::UnknownCampaignRoutine:
            return "campaign entry names no stored routine";
        case RuleBreak::CampaignRoutineReused:
            return "campaign entry reuses a routine";
        case RuleBreak::DuplicateBoard:
            return "two routines write the same board";
        case RuleBreak::StageRangeBreak:
            return "board outside its stage's ranges";
    }
    return "unknown rule";
}

inline constexpr int kMinWidth = 2;
inline constexpr int kMaxWidth = 8;
inline constexpr int kMinHeight = 2;
inline constexpr int kMaxHeight = 9;

struct CellTally {
    int clues = 0;
    int colours = 0;
};

constexpr CellTally TallyCells(const BoardGrid& grid) {
    CellTally tally;
    for (const char mark : grid.cells) {
        const CellKind kind = ReadMark(mark).kind;
        tally.clues += kind == CellKind::Clue ? 1 : 0;
        tally.colours += kind == CellKind::Colour ? 1 : 0;
    }
    return tally;
}

// How many of a cell's neighbours are of the given kind.
constexpr int CountNeighbours(const BoardGrid& grid, int index, CellKind kind) {
    int count = 0;
    ForEachNeighbour(grid.width, grid.height, index,
                     [&](int n) { count += MarkAt(grid, n).kind == kind ? 1 : 0; });
    return count;
}

// Whether colour cells that touch no clue are allowed on a board (only on one
// tutorial board).
enum class FreeColourCells { Forbidden, Allowed };

// Calls report(rule) for each rule the board breaks; a board whose size or
// grid length is wrong is not looked at further.
template <typename Report>
constexpr void CheckGrid(const BoardGrid& grid, FreeColourCells freeCells, Report&& report) {
    const int cells = grid.width * grid.height;
    if (grid.width < kMinWidth || grid.width > kMaxWidth || grid.height < kMinHeight ||
        grid.height > kMaxHeight || cells > kMaxCells) {
        report(RuleBreak::SizeOutOfRange);
        return;
    }
    if (grid.cells.size() != static_cast<std::size_t>(cells)) {
        report(RuleBreak::GridLengthMismatch);
        return;
    }
    bool unknownMark = false;
    bool lonelyClue = false;
    bool freeColour = false;
    for (int i = 0; i < cells; ++i) {
        const CellKind kind = MarkAt(grid, i).kind;
        unknownMark = unknownMark || kind == CellKind::Invalid;
        if (kind == CellKind::Clue && CountNeighbours(grid, i, CellKind::Colour) == 0) {
            lonelyClue = true;
        }
        if (kind == CellKind::Colour && CountNeighbours(grid, i, CellKind::Clue) == 0) {
            freeColour = true;
        }
    }
    if (unknownMark) {
        report(RuleBreak::UnknownMark);
    }
    if (lonelyClue) {
        report(RuleBreak::ClueWithoutColourCell);
    }
    if (freeColour && freeCells == FreeColourCells::Forbidden) {
        report(RuleBreak::ColourCellWithoutClue);
    }
}

struct StageRange {
    int minWidth, maxWidth;
    int minHeight, maxHeight;
    int minClues, maxClues;
    int minColours, maxColours;
};

inline constexpr std::array<StageRange, kStageCount> kStageRanges = {{
    {2, 8, 3, 8, 2, 11, 2, 20},
    {4, 8, 5, 9, 5, 14, 7, 21},
    {4, 8, 5, 9, 6, 19, 9, 34},
    {5, 8, 6, 9, 9, 19, 16, 34},
}};

constexpr bool FitsStage(const BoardGrid& grid, int stage) {
    const StageRange& range = kStageRanges[static_cast<std::size_t>(stage)];
    const CellTally tally = TallyCells(grid);
    return grid.width >= range.minWidth && grid.width <= range.maxWidth &&
           grid.height >= range.minHeight && grid.height <= range.maxHeight &&
           tally.clues >= range.minClues && tally.clues <= range.maxClues &&
           tally.colours >= range.minColours && tally.colours <= range.maxColours;
}

constexpr bool IsRoutineName(std::string_view name) {
    constexpr std::string_view prefix = "level";
    if (name.size() < prefix.size() + 2 || name.size() > prefix.size() + 3 ||
        name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

constexpr bool SameGrid(const BoardGrid& a, const BoardGrid& b) {
    return a.width == b.width && a.height == b.height && a.cells == b.cells;
}

// Index of the record of `holder` named `routine`, or -1.
template <typename Records>
constexpr int FindRecord(const Records& records, HolderId holder, std::string_view routine) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].holder == holder && records[i].routine == routine) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Where a break was found: a record index for the rules of one record or one
// holder, the campaign position stage x 50 + level for the rules of the table.
struct RuleBreakAt {
    RuleBreak rule = RuleBreak::None;
    int where = -1;
};

// Calls report(RuleBreakAt) for every break of the campaign catalogue.
template <typename Records, typename Report>
constexpr void CheckCatalogue(const Records& records, const CampaignTable& table, Report&& report) {
    std::array<int, kHolderCount> perHolder{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int at = static_cast<int>(i);
        const BoardRecord& record = records[i];
        CheckGrid(record.grid, FreeColourCells::Forbidden, [&](RuleBreak rule) {
            report(RuleBreakAt{rule, at});
        });
        if (i > 0 && HolderIndex(record.holder) < HolderIndex(records[i - 1].holder)) {
            report(RuleBreakAt{RuleBreak::RecordsOutOfHolderOrder, at});
        }
        ++perHolder[static_cast<std::size_t>(HolderIndex(record.holder))];
        if (!IsRoutineName(record.routine)) {
            report(RuleBreakAt{RuleBreak::BadRoutineName, at});
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (records[j].holder == record.holder && records[j].routine == record.routine) {
                report(RuleBreakAt{RuleBreak::RoutineNameRepeated, at});
            }
            if (SameGrid(records[j].grid, record.grid)) {
                report(RuleBreakAt{RuleBreak::DuplicateBoard, at});
            }
        }
    }
    for (std::size_t h = 0; h < perHolder.size(); ++h) {
        if (perHolder[h] != kHolderRoutineCounts[h]) {
            report(RuleBreakAt{RuleBreak::HolderRoutineCount, static_cast<int>(h)});
        }
    }
    std::array<bool, kCampaignBoardCount> used{};
    for (int stage = 0; stage < kStageCount; ++stage) {
        for (int level = 0; level < kLevelsPerStage; ++level) {
            const int position = stage * kLevelsPerStage + level;
            const CampaignEntry& entry =
                table[static_cast<std::size_t>(stage)][static_cast<std::size_t>(level)];
            const int record = FindRecord(records, entry.holder, entry.routine);
            if (record < 0 || record >= kCampaignBoardCount) {
                report(RuleBreakAt{RuleBreak::UnknownCampaignRoutine, position});
                continue;
            }
            if (used[static_cast<std::size_t>(record)]) {
                report(RuleBreakAt{RuleBreak::CampaignRoutineReused, position});
            }
            used[static_cast<std::size_t>(record)] = true;
            if (!FitsStage(records[static_cast<std::size_t>(record)].grid, stage)) {
                report(RuleBreakAt{RuleBreak::StageRangeBreak, position});
            }
        }
    }
}

template <typename Records>
constexpr RuleBreakAt FirstBreak(const Records& records, const CampaignTable& table) {
    RuleBreakAt first;
    CheckCatalogue(records, table, [&](RuleBreakAt found) {
        if (first.rule == RuleBreak::None) {
            first = found;
        }
    });
    return first;
}

// Naming this with a catalogue's first break does not compile unless the
// break is None; the compiler's message then shows the rule and where it
// broke (a record index, a holder, or the campaign position stage x 50 + level).
template <RuleBreak Rule, int Where>
struct CatalogueKeepsTheRules {
    static_assert(Rule == RuleBreak::None, "the campaign catalogue breaks a rule");
    static constexpr bool value = true;
};

constexpr RuleBreak FirstBreak(const BoardGrid& grid, FreeColourCells freeCells) {
    RuleBreak first = RuleBreak::None;
    CheckGrid(grid, freeCells, [&](RuleBreak found) {
        if (first == RuleBreak::None) {
            first = found;
        }
    });
    return first;
}

}  // namespace puzzle
