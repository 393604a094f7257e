/*
 * Collects the stored boards into one flat list and writes a board out as text. Tutorial entries
 * come first, followed by a walk over stages and levels that marks an entry as fixed when its
 * place also occurs in the fixed-board table. Printing needs only a listed entry and looks nothing
 * up.
 */
#include "puzzle/levels/BoardListing.h"

#include "puzzle/Catalogue.h"
#include "puzzle/FixedBoards.h"
#include "puzzle/TutorialBoards.h"

namespace levels {
namespace {

bool IsFixedPlace(int stage, int level) {
    for (const puzzle::FixedBoard& f : puzzle::kFixedBoards) {
        if (f.stage == stage && f.level == level) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<ListedBoard> ListBoards() {
    std::vector<ListedBoard> boards;
    for (int number = 1; number <= puzzle::kTutorialCount; ++number) {
        ListedBoard board;
        board.tutorial = true;
        // Tutorial 1 becomes level -1, so a tutorial entry cannot share a level number with a
        // campaign entry.
        board.level = -number;
        board.name = "tutorial" + std::to_string(number);
        // Dereferenced without a check, so every number up to kTutorialCount must have a board.
        board.grid = *puzzle::TutorialBoard(number);
        board.freeCells = puzzle::TutorialFreeCells(number);
        boards.push_back(board);
    }
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            const puzzle::BoardRecord* record = puzzle::CampaignBoard(stage, level);
            ListedBoard board;
            board.stage = stage;
            board.level = level;
            board.name = std::string(puzzle::kHolderNames[static_cast<std::size_t>(
                             puzzle::HolderIndex(record->holder))]) +
                         "::" + std::string(record->routine);
            board.grid = record->grid;
            board.fixed = IsFixedPlace(stage, level);
            boards.push_back(board);
        }
    }
    return boards;
}

std::string PrintedBoard(const ListedBoard& board) {
    std::string out = "board ";
    out += board.tutorial ? "t" : std::to_string(board.stage);
    out += " " + std::to_string(board.level) + " " + board.name + " " +
           std::to_string(board.grid.width) + " " + std::to_string(board.grid.height) + "\n";
    for (int r = 0; r < board.grid.height; ++r) {
        // Cells are stored row by row without separators: at width 5, row 2 starts at index 10.
        out += board.grid.cells.substr(static_cast<std::size_t>(r * board.grid.width),
                                       static_cast<std::size_t>(board.grid.width));
        out += "\n";
    }
    return out;
}

}  // namespace levels
