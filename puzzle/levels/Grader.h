// How hard a board is to solve by deduction alone.
//
// Grade 1: repeated single-clue reasoning colours every cell that touches a
// clue. Grade 2: pair reasoning (two clues that share a cell) is needed as
// well. Grade 3: these two cannot finish the board; it needs search.
//
// The work goes in rounds. A round applies single-clue reasoning to every
// clue at once, on the candidates the previous round left; a round in which
// that changes nothing applies pair reasoning to every overlapping pair
// instead. The count of rounds tells how long the chain of deductions is.
#pragma once

#include "puzzle/levels/ClueModel.h"

namespace levels {

struct Grading {
    int grade = 1;
    int rounds = 0;              // rounds that narrowed something
    int pairRounds = 0;          // of those, rounds of pair reasoning
    bool contradiction = false;  // the clues admit no colouring at all
};

Grading GradeBoard(const ClueModel& model);

}  // namespace levels
