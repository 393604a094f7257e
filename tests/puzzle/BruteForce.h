// Plain enumeration of colourings, the reference the solver and the
// deduction steps are tested against, and random boards to run them on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Random.h"

namespace testing_support {

// Calls visit(colours) for every colouring of `n` cells within `domains`
// (colours[i] in domains[i]).
template <typename Visit>
void ForEachColouring(const std::vector<levels::Domain>& domains, Visit&& visit) {
    std::vector<int> colours(domains.size(), 0);
    // Depth-first over the cells; a cell with an empty domain gives nothing.
    auto recurse = [&](auto&& self, std::size_t at) -> void {
        if (at == domains.size()) {
            visit(colours);
            return;
        }
        for (int c = 0; c < levels::kColours; ++c) {
            if ((domains[at] & (1u << c)) != 0) {
                colours[at] = c;
                self(self, at + 1);
            }
        }
    };
    recurse(recurse, 0);
}

inline bool MeetsClue(const levels::Clue& clue, const std::vector<int>& colourOfVariable) {
    levels::ColourCounts counts{};
    for (int i = 0; i < clue.size; ++i) {
        ++counts[static_cast<std::size_t>(
            colourOfVariable[clue.variables[static_cast<std::size_t>(i)]])];
    }
    return counts == clue.counts;
}

// Colourings of all variables, within `domains`, that meet every clue.
inline int CountByEnumeration(const levels::ClueModel& model, const levels::Domains& domains) {
    std::vector<levels::Domain> d(domains.begin(), domains.begin() + model.variableCount);
    int count = 0;
    ForEachColouring(d, [&](const std::vector<int>& colours) {
        for (int c = 0; c < model.clueCount; ++c) {
            if (!MeetsClue(model.clues[static_cast<std::size_t>(c)], colours)) {
                return;
            }
        }
        ++count;
    });
    return count;
}

// Random marks for `cells` cells: about a fifth holes, a third clues, the
// rest colour cells. The result need not keep the board rules.
inline std::string RandomCells(levels::Random& random, int cells) {
    std::string out;
    for (int i = 0; i < cells; ++i) {
        const int pick = random.Below(10);
        out += pick < 2 ? '.' : pick < 5 ? '#' : static_cast<char>('0' + random.Below(4));
    }
    return out;
}

}  // namespace testing_support
