// The five tutorial boards, levels -1 to -5. Boards 4 and 5 are the same
// board; board 2 is the only stored board with colour cells that touch no
// clue (its four outer cells of colour 2).
#pragma once

#include <array>

#include "puzzle/BoardRecord.h"
#include "puzzle/BoardRules.h"

namespace puzzle {

inline constexpr std::array<BoardGrid, kTutorialCount> kTutorialBoards = {{
    {3, 3,
     "121"
     "3#3"
     "..3"},
    {5, 4,
     ".2..2"
     "2033."
     ".1#12"
     ".122."},
    {3, 2,
     "#.."
     "32#"},
    {3, 4,
     "1.."
     ".#."
     ".33"
     "..#"},
    {3, 4,
     "1.."
     ".#."
     ".33"
     "..#"},
}};

inline constexpr int kTutorialWithFreeCells = 2;

constexpr FreeColourCells TutorialFreeCells(int number) {
    return number == kTutorialWithFreeCells ? FreeColourCells::Allowed : FreeColourCells::Forbidden;
}

}  // namespace puzzle
