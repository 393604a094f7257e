// Every stored board in the order the level tool lists them: the five
// tutorial boards (levels -1 to -5), then stage 0 to 3, level 0 to 49.
#pragma once

#include <string>
#include <vector>

#include "puzzle/BoardRecord.h"
#include "puzzle/BoardRules.h"

namespace levels {

struct ListedBoard {
    bool tutorial = false;
    int stage = 0;     // 0..3; unused on a tutorial board
    int level = 0;     // -1..-5 on a tutorial board, else 0..49
    std::string name;  // "tutorial1", or holder and routine: "LevelScriptL1::level20"
    puzzle::BoardGrid grid{};
    bool fixed = false;  // one of the four fixed campaign boards
    puzzle::FreeColourCells freeCells = puzzle::FreeColourCells::Forbidden;
};

std::vector<ListedBoard> ListBoards();

// The board in the tool's print format: a header line
// `board STAGE LEVEL NAME W H` (STAGE `t` on a tutorial board), then H lines
// of W marks.
std::string PrintedBoard(const ListedBoard& board);

}  // namespace levels
