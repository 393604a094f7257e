// Stored boards in the grid notation: one character per cell, row 0 first,
// W characters per row. '.' is no cell, '#' a clue cell and '0' to '3' a
// colour cell with that solution colour. In source, one string literal per row
// concatenates into the whole grid, so a board reads as it looks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace puzzle {

inline constexpr char kNoCellMark = '.';
inline constexpr char kClueMark = '#';

struct BoardGrid {
    int width;               // W, columns
    int height;              // H, rows
    std::string_view cells;  // W x H marks
};

enum class CellKind : std::uint8_t { None, Colour, Clue, Invalid };

struct CellMark {
    CellKind kind;
    int colour;  // 0..3 on a colour cell, -1 otherwise
};

constexpr CellMark ReadMark(char mark) {
    if (mark == kNoCellMark) {
        return {CellKind::None, -1};
    }
    if (mark == kClueMark) {
        return {CellKind::Clue, -1};
    }
    if (mark >= '0' && mark <= '3') {
        return {CellKind::Colour, mark - '0'};
    }
    return {CellKind::Invalid, -1};
}

constexpr int CellCount(const BoardGrid& grid) {
    return grid.width > 0 && grid.height > 0 ? grid.width * grid.height : 0;
}

// The mark of cell `index`; a cell the grid string does not reach is invalid.
constexpr CellMark MarkAt(const BoardGrid& grid, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= grid.cells.size()) {
        return {CellKind::Invalid, -1};
    }
    return ReadMark(grid.cells[static_cast<std::size_t>(index)]);
}

// The four holder classes of the campaign's board routines, in the order the
// level script owns them.
enum class HolderId : std::uint8_t { L1, L2, L3, L4 };
inline constexpr int kHolderCount = 4;
inline constexpr std::array<std::string_view, kHolderCount> kHolderNames = {
    "LevelScriptL1", "LevelScriptL2", "LevelScriptL3", "LevelScriptL4"};
inline constexpr std::array<int, kHolderCount> kHolderRoutineCounts = {57, 18, 57, 68};

constexpr int HolderIndex(HolderId holder) {
    return static_cast<int>(holder);
}

// One campaign board routine: the holder it belongs to, its name (`level`
// followed by two or three digits) and the board it writes.
struct BoardRecord {
    HolderId holder;
    std::string_view routine;
    BoardGrid grid;
};

// One entry of the campaign table: which holder's routine a level plays.
struct CampaignEntry {
    HolderId holder;
    std::string_view routine;
};

inline constexpr int kStageCount = 4;
inline constexpr int kLevelsPerStage = 50;
inline constexpr int kCampaignBoardCount = kStageCount * kLevelsPerStage;
inline constexpr int kTutorialCount = 5;

using CampaignTable = std::array<std::array<CampaignEntry, kLevelsPerStage>, kStageCount>;

}  // namespace puzzle
