#include "puzzle/levels/ClueReasoning.h"

#include <algorithm>

namespace levels {
namespace {

constexpr int kColourSets = 1 << kColours;

constexpr Domain Bit(int colour) {
    return static_cast<Domain>(1u << colour);
}

}  // namespace

// The cells and the count slots (counts[c] slots of colour c) form a
// bipartite graph; a colouring is a perfect matching. By Hall's theorem one
// exists iff every colour set S has slack: cells whose candidates meet S
// number at least the counts of S. Colouring one cell with v removes that
// cell and one slot of v, which breaks exactly the tight sets (slack 0) that
// the cell's candidates meet but v lies outside; so the cell keeps only the
// colours inside every tight set its candidates meet.
bool SupportedColours(const Domain* domains, int n, const ColourCounts& counts, Domain* supported) {
    std::array<int, kColourSets> within{};  // cells whose candidates lie within a set
    for (int i = 0; i < n; ++i) {
        if (domains[i] == 0) {
            return false;
        }
        ++within[domains[i]];
    }
    for (int bit = 0; bit < kColours; ++bit) {
        for (int set = 0; set < kColourSets; ++set) {
            if ((set & (1 << bit)) != 0) {
                within[static_cast<std::size_t>(set)] +=
                    within[static_cast<std::size_t>(set ^ (1 << bit))];
            }
        }
    }
    Domain wanted = 0;
    int total = 0;
    for (int c = 0; c < kColours; ++c) {
        if (counts[static_cast<std::size_t>(c)] < 0) {
            return false;
        }
        if (counts[static_cast<std::size_t>(c)] > 0) {
            wanted = static_cast<Domain>(wanted | Bit(c));
        }
        total += counts[static_cast<std::size_t>(c)];
    }
    if (total != n) {
        return false;
    }
    std::array<Domain, kColourSets> tight{};
    int tightCount = 0;
    for (int set = 1; set < kColourSets; ++set) {
        int demand = 0;
        for (int c = 0; c < kColours; ++c) {
            demand += (set & (1 << c)) != 0 ? counts[static_cast<std::size_t>(c)] : 0;
        }
        const int meeting = n - within[static_cast<std::size_t>((kColourSets - 1) ^ set)];
        if (meeting < demand) {
            return false;
        }
        if (meeting == demand) {
            tight[static_cast<std::size_t>(tightCount++)] = static_cast<Domain>(set);
        }
    }
    for (int i = 0; i < n; ++i) {
        Domain keep = domains[i] & wanted;
        for (int t = 0; t < tightCount; ++t) {
            const Domain set = tight[static_cast<std::size_t>(t)];
            if ((domains[i] & set) != 0) {
                keep &= set;
            }
        }
        supported[i] = keep;
    }
    return true;
}

Revision ReviseClue(const Clue& clue, Domains& domains) {
    std::array<Domain, kMaxClueNeighbours> current{};
    std::array<Domain, kMaxClueNeighbours> kept{};
    for (int i = 0; i < clue.size; ++i) {
        current[static_cast<std::size_t>(i)] = domains[clue.variables[static_cast<std::size_t>(i)]];
    }
    if (!SupportedColours(current.data(), clue.size, clue.counts, kept.data())) {
        return Revision::Contradiction;
    }
    Revision result = Revision::Unchanged;
    for (int i = 0; i < clue.size; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (kept[at] != current[at]) {
            domains[clue.variables[at]] = kept[at];
            result = Revision::Narrowed;
        }
    }
    return result;
}

std::vector<CluePair> OverlappingCluePairs(const ClueModel& model) {
    std::vector<CluePair> pairs;
    for (int a = 0; a < model.clueCount; ++a) {
        for (int b = a + 1; b < model.clueCount; ++b) {
            const Clue& first = model.clues[static_cast<std::size_t>(a)];
            const Clue& second = model.clues[static_cast<std::size_t>(b)];
            const auto firstEnd = first.variables.begin() + first.size;
            const auto secondEnd = second.variables.begin() + second.size;
            CluePair pair{a, b, {}, {}, {}};
            for (auto v = first.variables.begin(); v != firstEnd; ++v) {
                const bool inSecond =
                    std::find(second.variables.begin(), secondEnd, *v) != secondEnd;
                (inSecond ? pair.shared : pair.firstOnly).push_back(*v);
            }
            for (auto v = second.variables.begin(); v != secondEnd; ++v) {
                if (std::find(first.variables.begin(), firstEnd, *v) == firstEnd) {
                    pair.secondOnly.push_back(*v);
                }
            }
            if (!pair.shared.empty()) {
                pairs.push_back(std::move(pair));
            }
        }
    }
    return pairs;
}

namespace {

// The cells one clue sees outside the shared ones, with their candidates, and
// the colours each can take once the shared cells use `sharedCounts`.
struct ClueRemainder {
    const std::vector<std::uint8_t>* variables;
    std::array<Domain, kMaxClueNeighbours> domains{};
    ColourCounts counts{};

    bool Supports(const ColourCounts& sharedCounts, Domain* supported) const {
        ColourCounts rest{};
        for (std::size_t c = 0; c < rest.size(); ++c) {
            rest[c] = counts[c] - sharedCounts[c];
        }
        return SupportedColours(domains.data(), static_cast<int>(variables->size()), rest,
                                supported);
    }
};

ClueRemainder MakeRemainder(const Clue& clue, const std::vector<std::uint8_t>& variables,
                            const Domains& domains) {
    ClueRemainder remainder{&variables, {}, clue.counts};
    for (std::size_t i = 0; i < variables.size(); ++i) {
        remainder.domains[i] = domains[variables[i]];
    }
    return remainder;
}

// Narrows out[v] to `kept`; returns whether it changed.
bool Narrow(Domains& out, std::uint8_t v, Domain kept) {
    const Domain before = out[v];
    out[v] = before & kept;
    return out[v] != before;
}

}  // namespace

// Tries every colouring of the shared cells (at most four cells) and keeps
// the colours that some colouring of both remainders completes. Colourings of
// the shared cells with equal colour counts leave the remainders the same
// choices, so each count vector is worked out once.
Revision RevisePair(const ClueModel& model, const CluePair& pair, const Domains& domains,
                    Domains& out) {
    const ClueRemainder first =
        MakeRemainder(model.clues[static_cast<std::size_t>(pair.first)], pair.firstOnly, domains);
    const ClueRemainder second =
        MakeRemainder(model.clues[static_cast<std::size_t>(pair.second)], pair.secondOnly, domains);

    struct Outcome {
        ColourCounts sharedCounts;
        bool possible;
    };
    std::vector<Outcome> outcomes;
    std::array<Domain, kMaxClueNeighbours> firstKept{};
    std::array<Domain, kMaxClueNeighbours> secondKept{};
    std::array<Domain, kMaxClueNeighbours> sharedKept{};

    const std::size_t k = pair.shared.size();
    std::array<int, kMaxClueNeighbours> colour{};  // odometer over the shared cells
    auto firstCandidate = [&](std::size_t i, int from) {
        const Domain d = domains[pair.shared[i]];
        for (int c = from; c < kColours; ++c) {
            if ((d & Bit(c)) != 0) {
                return c;
            }
        }
        return kColours;
    };
    for (std::size_t i = 0; i < k; ++i) {
        colour[i] = firstCandidate(i, 0);
        if (colour[i] == kColours) {
            return Revision::Contradiction;
        }
    }
    bool any = false;
    while (true) {
        ColourCounts sharedCounts{};
        for (std::size_t i = 0; i < k; ++i) {
            ++sharedCounts[static_cast<std::size_t>(colour[i])];
        }
        auto known = std::find_if(outcomes.begin(), outcomes.end(),
                                  [&](const Outcome& o) { return o.sharedCounts == sharedCounts; });
        if (known == outcomes.end()) {
            std::array<Domain, kMaxClueNeighbours> a{};
            std::array<Domain, kMaxClueNeighbours> b{};
            const bool possible =
                first.Supports(sharedCounts, a.data()) && second.Supports(sharedCounts, b.data());
            if (possible) {
                for (std::size_t i = 0; i < pair.firstOnly.size(); ++i) {
                    firstKept[i] |= a[i];
                }
                for (std::size_t i = 0; i < pair.secondOnly.size(); ++i) {
                    secondKept[i] |= b[i];
                }
            }
            outcomes.push_back({sharedCounts, possible});
            known = outcomes.end() - 1;
        }
        if (known->possible) {
            any = true;
            for (std::size_t i = 0; i < k; ++i) {
                sharedKept[i] |= Bit(colour[i]);
            }
        }
        std::size_t i = 0;
        for (; i < k; ++i) {
            colour[i] = firstCandidate(i, colour[i] + 1);
            if (colour[i] < kColours) {
                break;
            }
            colour[i] = firstCandidate(i, 0);
        }
        if (i == k) {
            break;
        }
    }
    if (!any) {
        return Revision::Contradiction;
    }
    bool narrowed = false;
    for (std::size_t i = 0; i < k; ++i) {
        narrowed = Narrow(out, pair.shared[i], sharedKept[i]) || narrowed;
    }
    for (std::size_t i = 0; i < pair.firstOnly.size(); ++i) {
        narrowed = Narrow(out, pair.firstOnly[i], firstKept[i]) || narrowed;
    }
    for (std::size_t i = 0; i < pair.secondOnly.size(); ++i) {
        narrowed = Narrow(out, pair.secondOnly[i], secondKept[i]) || narrowed;
    }
    return narrowed ? Revision::Narrowed : Revision::Unchanged;
}

}  // namespace levels
