// The eight-neighbourhood of a cell on a W x H board. Cells outside the board
// do not exist: there is no wrap-around at the edges, so a corner cell has at
// most three neighbours, an edge cell five and an inner cell eight.
#pragma once

namespace puzzle {

// Every board array holds 72 entries; a board uses the first W x H of them.
inline constexpr int kMaxCells = 72;

// Calls visit(neighbourIndex) once for each neighbour of cell `index`, row by
// row. Does nothing when the index lies outside the board or the board's
// sides are not 1..72 (so W x H cannot overflow).
template <typename Visit>
constexpr void ForEachNeighbour(int width, int height, int index, Visit&& visit) {
    if (width <= 0 || height <= 0 || width > kMaxCells || height > kMaxCells || index < 0 ||
        index >= width * height) {
        return;
    }
    const int row = index / width;
    const int column = index % width;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            const bool inside = r >= 0 && r < height && c >= 0 && c < width;
            if (inside && (r != row || c != column)) {
                visit(r * width + c);
            }
        }
    }
}

}  // namespace puzzle
