// The one board in play: its size, the kind of every cell, the solution's
// colours and the player's colours. Cell index = row x W + column. Every entry
// that is not a cell or has no colour holds -1.
#pragma once

#include <cstdint>

#include "puzzle/BoardRecord.h"
#include "puzzle/Neighbours.h"

extern std::int32_t block_horizontalNo;                      // W, columns
extern std::int32_t block_verticalNo;                        // H, rows
extern std::int32_t blockType[puzzle::kMaxCells];            // -1 no cell, 1 colour, 2 clue
extern std::int32_t blockIconInsertType[puzzle::kMaxCells];  // solution colour 0..3 or -1
extern std::int32_t blockIconInputType[puzzle::kMaxCells];   // player's colour 0..3 or -1

namespace puzzle {

inline constexpr std::int32_t kNoCell = -1;
inline constexpr std::int32_t kColourCell = 1;
inline constexpr std::int32_t kClueCell = 2;
inline constexpr std::int32_t kNoColour = -1;
inline constexpr int kColourCount = 4;

// Sets every entry of the three cell arrays to -1; W and H stay as they are.
void ClearBoardCells();

// The board as a new process has it: no size, every entry 0.
void ForgetBoard();

// Writes a stored board: W, H, and the kind and solution colour of each of its
// cells. Entries the board leaves out are not touched, so a load clears first.
void WriteBoard(const BoardGrid& grid);

}  // namespace puzzle
