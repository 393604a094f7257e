// The level tool's check: every board against the board rules, the campaign
// against the catalogue rules and the stage ranges, and the boards the tool
// generated against its own standard (one solution, solvable by deduction).
// Reports each board's figures and the catalogue's statistics beside those
// of the original catalogue.
#pragma once

#include <string>
#include <vector>

#include "puzzle/BoardRules.h"
#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/Grader.h"

namespace levels {

struct BoardReport {
    ListedBoard board;
    puzzle::CellTally tally;
    int freeColourCells = 0;
    int distinctColours = 0;
    int solutions = 0;  // counted up to 2
    Grading grading;
    std::vector<std::string> breaks;
};

struct CheckResult {
    std::vector<BoardReport> boards;
    std::vector<std::string> catalogueBreaks;  // rules of holders, names and the table

    int BreakCount() const;
};

CheckResult CheckBoards(const std::vector<ListedBoard>& boards);

// One line per board, then the summary.
std::string BoardLines(const CheckResult& result);
std::string Summary(const CheckResult& result);

}  // namespace levels
