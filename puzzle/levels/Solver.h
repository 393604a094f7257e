// Counts the colourings of a board that meet every clue, up to a limit, by
// search over the colour cells that touch a clue with single-clue reasoning
// after every choice. Cells that touch no clue are not part of the count.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/levels/ClueModel.h"

namespace levels {

using Colouring = std::array<std::uint8_t, puzzle::kMaxCells>;  // colour per variable

struct SolveResult {
    int count = 0;                     // colourings found, at most the limit
    std::array<Colouring, 2> found{};  // the first colourings found
};

// `limit` is clamped to 1..2: enough to tell none, one and more than one.
SolveResult CountSolutions(const ClueModel& model, int limit = 2);

// Single-clue reasoning until nothing changes, starting from the clues of
// `changed` (a variable, or -1 for every clue). False on a contradiction.
bool PropagateClues(const ClueModel& model, Domains& domains, int changed = -1);

}  // namespace levels
