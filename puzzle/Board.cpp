#include "puzzle/Board.h"

#include <algorithm>

std::int32_t block_horizontalNo = 0;
std::int32_t block_verticalNo = 0;
std::int32_t blockType[puzzle::kMaxCells];
std::int32_t blockIconInsertType[puzzle::kMaxCells];
std::int32_t blockIconInputType[puzzle::kMaxCells];

namespace puzzle {

void ClearBoardCells() {
    std::fill(std::begin(blockType), std::end(blockType), kNoCell);
    std::fill(std::begin(blockIconInsertType), std::end(blockIconInsertType), kNoColour);
    std::fill(std::begin(blockIconInputType), std::end(blockIconInputType), kNoColour);
}

void ForgetBoard() {
    block_horizontalNo = 0;
    block_verticalNo = 0;
    std::fill(std::begin(blockType), std::end(blockType), 0);
    std::fill(std::begin(blockIconInsertType), std::end(blockIconInsertType), 0);
    std::fill(std::begin(blockIconInputType), std::end(blockIconInputType), 0);
}

void WriteBoard(const BoardGrid& grid) {
    block_horizontalNo = grid.width;
    block_verticalNo = grid.height;
    const int cells = std::min(CellCount(grid), kMaxCells);
    for (int i = 0; i < cells; ++i) {
        const CellMark mark = MarkAt(grid, i);
        if (mark.kind == CellKind::Clue) {
            blockType[i] = kClueCell;
        } else if (mark.kind == CellKind::Colour) {
            blockType[i] = kColourCell;
            blockIconInsertType[i] = mark.colour;
        }
    }
}

}  // namespace puzzle
