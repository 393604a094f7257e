// Deduction over the clues of a board.
//
// Single-clue reasoning keeps, for each colour cell a clue sees, only the
// colours that some colouring of all the clue's cells allows, given their
// current candidates and the clue's four counts. Pair reasoning does the same
// over the joint cells of two clues that share a cell, so that both clues'
// counts hold at once. Both are exact: a colour survives if and only if some
// colouring of the cells involved meets the clues involved.
#pragma once

#include <array>
#include <vector>

#include "puzzle/levels/ClueModel.h"

namespace levels {

enum class Revision { Unchanged, Narrowed, Contradiction };

// Given candidate sets `domains[0..n)` and exact colour counts `counts`
// (summing to n), writes to `supported` the colours each cell can take in
// some colouring with those counts. Returns false when there is none.
bool SupportedColours(const Domain* domains, int n, const ColourCounts& counts, Domain* supported);

// Single-clue reasoning for one clue, applied to `domains` in place.
Revision ReviseClue(const Clue& clue, Domains& domains);

// Two clues that share at least one colour cell.
struct CluePair {
    int first = 0;
    int second = 0;
    std::vector<std::uint8_t> shared;
    std::vector<std::uint8_t> firstOnly;
    std::vector<std::uint8_t> secondOnly;
};

std::vector<CluePair> OverlappingCluePairs(const ClueModel& model);

// Pair reasoning for one pair, reading `domains` and narrowing `out` (which
// starts as a copy of `domains`; several revisions may narrow it together).
Revision RevisePair(const ClueModel& model, const CluePair& pair, const Domains& domains,
                    Domains& out);

}  // namespace levels
