// Symmetries of a board frame, used to shape boards into balanced patterns:
// cells that a symmetry maps onto each other (an orbit) always get the same
// kind, so holes, clues and colour cells form a mirrored or turned figure.
#pragma once

#include <vector>

namespace levels {

enum class Symmetry {
    None,
    MirrorColumns,  // left-right mirror
    MirrorRows,     // top-bottom mirror
    HalfTurn,       // 180 degree turn
    BothMirrors,    // left-right and top-bottom
    QuarterTurn,    // 90 degree turn, square frames only
    Diagonal,       // mirror in the main diagonal, square frames only
};

bool SuitsFrame(Symmetry symmetry, int width, int height);

// The cells of a width x height frame grouped into orbits, each orbit listed
// in ascending cell order, orbits ordered by their first cell.
std::vector<std::vector<int>> SymmetryOrbits(int width, int height, Symmetry symmetry);

}  // namespace levels
