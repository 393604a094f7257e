// The figure a new board's cells are drawn into: a ring, a diamond, a cross,
// an X, a frame, stripes, a blob or the whole frame, sized so that the cells
// the board wants fill most of it. Every figure reaches all four edges and
// keeps the board's symmetry.
#pragma once

#include <array>

#include "puzzle/Neighbours.h"
#include "puzzle/levels/Random.h"
#include "puzzle/levels/Symmetry.h"

namespace levels {

enum class Figure { Whole, Ring, Diamond, Cross, Saltire, Frame, Stripes, Blob };

using CellMask = std::array<bool, puzzle::kMaxCells>;

// A figure of about `cells` cells (never fewer unless the frame is smaller).
CellMask MakeSilhouette(int width, int height, Symmetry symmetry, int cells, Random& random);

}  // namespace levels
