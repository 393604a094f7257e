// Makes one new board: a symmetric layout, a solution colouring, and repairs
// to the colouring until the clues allow that colouring alone; kept only when
// deduction (single-clue and pair reasoning) finishes it without search.
#pragma once

#include <optional>
#include <string>

#include "puzzle/BoardRecord.h"
#include "puzzle/levels/BoardShaper.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/Random.h"

namespace levels {

struct BoardGoal {
    ShapeGoal shape;
    int distinctColours = 4;  // colours the solution uses
};

struct GeneratedBoard {
    int width = 0;
    int height = 0;
    std::string cells;  // grid notation
    Grading grading;

    puzzle::BoardGrid Grid() const { return {width, height, cells}; }
};

std::optional<GeneratedBoard> GenerateBoard(const BoardGoal& goal, Random& random);

}  // namespace levels
