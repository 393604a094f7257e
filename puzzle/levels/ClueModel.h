// A board as a constraint model: one variable per colour cell that touches a
// clue (its domain is a set of colours), and per clue cell the variables it
// sees and how many of them carry each colour in the stored solution. Colour
// cells that touch no clue are left out: any colour suits them.
#pragma once

#include <array>
#include <cstdint>

#include "puzzle/BoardRecord.h"
#include "puzzle/Neighbours.h"

namespace levels {

inline constexpr int kColours = 4;
inline constexpr int kMaxClueNeighbours = 8;

using Domain = std::uint8_t;  // bit c set: colour c is still possible
inline constexpr Domain kAllColours = 0b1111;
using Domains = std::array<Domain, puzzle::kMaxCells>;
using ColourCounts = std::array<int, kColours>;

struct Clue {
    int cell = 0;
    int size = 0;  // colour cells it sees
    std::array<std::uint8_t, kMaxClueNeighbours> variables{};
    ColourCounts counts{};  // stated counts, summing to size
};

struct ClueModel {
    int variableCount = 0;
    std::array<std::uint8_t, puzzle::kMaxCells> cellOfVariable{};
    std::array<std::uint8_t, puzzle::kMaxCells> solution{};  // stored colour per variable
    int clueCount = 0;
    std::array<Clue, puzzle::kMaxCells> clues{};
    // The clues that see each variable.
    std::array<std::array<std::uint8_t, kMaxClueNeighbours>, puzzle::kMaxCells> cluesOfVariable{};
    std::array<std::uint8_t, puzzle::kMaxCells> clueCountOfVariable{};
    int freeColourCells = 0;  // colour cells no clue sees
};

// Builds the model of a board that keeps the grid rules (size, marks).
ClueModel BuildClueModel(const puzzle::BoardGrid& grid);

// Every variable with every colour possible.
Domains OpenDomains(const ClueModel& model);

inline int ColourOf(Domain fixed) {
    return fixed == 1 ? 0 : fixed == 2 ? 1 : fixed == 4 ? 2 : 3;
}

inline bool IsFixed(Domain d) {
    return d != 0 && (d & (d - 1)) == 0;
}

}  // namespace levels
