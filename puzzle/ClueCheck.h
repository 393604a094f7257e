// The clue rule over the board in play, one clue at a time: a clue is met
// when its neighbours carry the same colour counts in the player's colours as
// in the solution. The level script's solve check and the board view's
// dimming of met clues both ask here.
#pragma once

#include <functional>

namespace puzzle {

// Cells of the board in play: W x H, capped at the arrays' capacity; none
// when a side lies outside 1..kMaxCells.
int BoardCellCount();

// Called with each clue cell's index and whether it is met.
using ClueSeen = std::function<void(int index, bool met)>;

// Checks every clue cell of the board in play in index order, telling
// `seen` (when given) about each; true when every clue is met.
bool CheckClues(const ClueSeen& seen = {});

}  // namespace puzzle
