// Lays out the cells of a new board: which cells are holes, clues and colour
// cells, in a symmetric figure, close to the wanted numbers of clue and colour
// cells, so that every clue sees a colour cell and every colour cell a clue.
#pragma once

#include <array>
#include <optional>

#include "puzzle/BoardRecord.h"
#include "puzzle/Neighbours.h"
#include "puzzle/levels/Random.h"
#include "puzzle/levels/Silhouette.h"
#include "puzzle/levels/Symmetry.h"

namespace levels {

struct ShapeGoal {
    int width = 0;
    int height = 0;
    int clues = 0;
    int colours = 0;
};

struct Layout {
    int width = 0;
    int height = 0;
    std::array<puzzle::CellKind, puzzle::kMaxCells> kinds{};  // None, Colour or Clue
    int clues = 0;
    int colours = 0;
};

// A layout inside the figure `allowed` whose counts are within one of the
// goal's (two for colour cells on large boards), or nothing when this try did
// not get there.
std::optional<Layout> ShapeBoard(const ShapeGoal& goal, Symmetry symmetry, const CellMask& allowed,
                                 Random& random);

}  // namespace levels
