#include "puzzle/ClueCheck.h"

#include <algorithm>  // std::min, std::equal
#include <iterator>   // std::begin, std::end

#include "puzzle/Board.h"
#include "puzzle/LevelScript.h"

namespace puzzle {
namespace {

bool ClueMet(int index) {
    const LevelScript* script = LevelScript::Share();
    int stated[kColourCount];
    int placed[kColourCount];
    script->GetColorNumber(blockIconInsertType, index, stated[0], stated[1], stated[2], stated[3]);
    script->GetColorNumber(blockIconInputType, index, placed[0], placed[1], placed[2], placed[3]);
    return std::equal(std::begin(stated), std::end(stated), std::begin(placed));
}

}  // namespace

int BoardCellCount() {
    const bool sized = block_horizontalNo > 0 && block_verticalNo > 0 &&
                       block_horizontalNo <= kMaxCells && block_verticalNo <= kMaxCells;
    return sized ? std::min(block_horizontalNo * block_verticalNo, kMaxCells) : 0;
}

bool CheckClues(const ClueSeen& seen) {
    bool allMet = true;
    for (int index = 0; index < BoardCellCount(); ++index) {
        if (blockType[index] != kClueCell) {
            continue;
        }
        const bool met = ClueMet(index);
        allMet = allMet && met;
        if (seen) {
            seen(index, met);
        }
    }
    return allMet;
}

}  // namespace puzzle
