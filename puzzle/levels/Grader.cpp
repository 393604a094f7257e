/*
 * Grades a board by narrowing candidate sets in rounds until each variable has one colour, a
 * contradiction appears or nothing changes. Single-clue rounds come first, and a pair round runs
 * only when one of them leaves the candidates unchanged. Both kinds read a snapshot, so the order
 * of clues or pairs does not affect a round's narrowing.
 */
#include "puzzle/levels/Grader.h"

#include "puzzle/levels/ClueReasoning.h"

namespace levels {
namespace {

// An empty domain does not count as fixed. With no variables this is true at once, so such a board
// keeps grade 1 with zero rounds.
bool AllFixed(const ClueModel& model, const Domains& domains) {
    for (int v = 0; v < model.variableCount; ++v) {
        if (!IsFixed(domains[static_cast<std::size_t>(v)])) {
            return false;
        }
    }
    return true;
}

// Catches conflicts between revisions that each succeed alone: one leaves 0b0011, another 0b1100,
// and their intersection is 0.
bool AnyEmpty(const ClueModel& model, const Domains& domains) {
    for (int v = 0; v < model.variableCount; ++v) {
        if (domains[static_cast<std::size_t>(v)] == 0) {
            return true;
        }
    }
    return false;
}

// One round of single-clue reasoning over a snapshot of the candidates.
Revision SingleClueRound(const ClueModel& model, Domains& domains) {
    const Domains snapshot = domains;
    Revision result = Revision::Unchanged;
    for (int c = 0; c < model.clueCount; ++c) {
        // ReviseClue writes in place, so each clue gets its own copy to keep the snapshot intact.
        Domains own = snapshot;
        const Revision r = ReviseClue(model.clues[static_cast<std::size_t>(c)], own);
        if (r == Revision::Contradiction) {
            return r;
        }
        if (r == Revision::Narrowed) {
            result = r;
            for (int v = 0; v < model.variableCount; ++v) {
                // Intersecting keeps every clue's removals: 0b0111 from one and 0b1110 from
                // another leave 0b0110.
                domains[static_cast<std::size_t>(v)] &= own[static_cast<std::size_t>(v)];
            }
        }
    }
    return AnyEmpty(model, domains) ? Revision::Contradiction : result;
}

Revision PairRound(const ClueModel& model, const std::vector<CluePair>& pairs, Domains& domains) {
    const Domains snapshot = domains;
    Revision result = Revision::Unchanged;
    for (const CluePair& pair : pairs) {
        // No scratch copy is needed, as RevisePair reads the snapshot and only removes colours
        // from domains.
        const Revision r = RevisePair(model, pair, snapshot, domains);
        if (r == Revision::Contradiction) {
            return r;
        }
        if (r == Revision::Narrowed) {
            result = r;
        }
    }
    return AnyEmpty(model, domains) ? Revision::Contradiction : result;
}

}  // namespace

Grading GradeBoard(const ClueModel& model) {
    Grading grading;
    Domains domains = OpenDomains(model);
    std::vector<CluePair> pairs;
    bool pairsBuilt = false;
    while (!AllFixed(model, domains)) {
        Revision r = SingleClueRound(model, domains);
        if (r == Revision::Unchanged) {
            // Pairs depend on the model alone, not on the candidates, so one build serves all
            // later rounds.
            if (!pairsBuilt) {
                pairs = OverlappingCluePairs(model);
                pairsBuilt = true;
            }
            r = PairRound(model, pairs, domains);
            if (r == Revision::Narrowed) {
                ++grading.pairRounds;
                // Later single-clue rounds do not lower this grade.
                grading.grade = 2;
            }
        }
        if (r == Revision::Contradiction) {
            grading.contradiction = true;
            grading.grade = 3;
            return grading;
        }
        if (r == Revision::Unchanged) {
            grading.grade = 3;
            return grading;
        }
        // A counted round has removed at least one candidate, so the loop must end.
        ++grading.rounds;
    }
    return grading;
}

}  // namespace levels
