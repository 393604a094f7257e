// Boards of the day: for a calendar day, a difficulty (the four stages'
// figures: Easy, Medium, Hard, Expert) and a number N (0 is the board of the
// day, 1, 2, ... the fresh boards after it), one certified board, the same on
// every platform: the seed comes from the three numbers alone, and every
// step is whole-number arithmetic on a fixed random sequence.
#pragma once

#include <optional>

#include "puzzle/daily/Difficulty.h"
#include "puzzle/levels/BoardGenerator.h"

namespace levels {

using daily::Difficulty;

struct DailyBoard {
    GeneratedBoard board;
    int candidate = 0;  // candidates refused before it
};

// The board keeps the board rules and its stage's ranges, exactly one
// colouring meets its clues, and deduction finds it without search (grade at
// most 2): what every board of the day passes.
bool Certified(const GeneratedBoard& board, Difficulty difficulty);

// Candidates tried before a board is given up (none ever was in years of
// days; the check of a range of days would say).
inline constexpr int kDailyCandidates = 1000;

// The N-th board of a day (a day number, CalendarDay.h) and difficulty;
// nothing when no candidate passed.
std::optional<DailyBoard> MakeDailyBoard(int dayNumber, Difficulty difficulty, int n);

}  // namespace levels
