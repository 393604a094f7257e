// Single-clue and pair reasoning against plain enumeration.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/levels/ClueReasoning.h"
#include "puzzle/levels/Random.h"
#include "tests/puzzle/BruteForce.h"

namespace {

using levels::ColourCounts;
using levels::Domain;

// Which colours each cell takes in some colouring within `domains` whose
// colour counts are `counts`; empty when there is none.
std::vector<Domain> SupportsByEnumeration(const std::vector<Domain>& domains,
                                          const ColourCounts& counts) {
    std::vector<Domain> supported(domains.size(), 0);
    bool any = false;
    testing_support::ForEachColouring(domains, [&](const std::vector<int>& colours) {
        ColourCounts found{};
        for (const int c : colours) {
            ++found[static_cast<std::size_t>(c)];
        }
        if (found != counts) {
            return;
        }
        any = true;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            supported[i] = static_cast<Domain>(supported[i] | (1u << colours[i]));
        }
    });
    return any ? supported : std::vector<Domain>{};
}

TEST(SupportedColours, AgreesWithEnumerationOnRandomClues) {
    levels::Random random(2024);
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = random.Between(1, 8);
        std::vector<Domain> domains(static_cast<std::size_t>(n));
        for (Domain& d : domains) {
            d = static_cast<Domain>(random.Between(1, 15));
        }
        ColourCounts counts{};
        for (int i = 0; i < n; ++i) {
            ++counts[static_cast<std::size_t>(random.Below(4))];
        }
        std::vector<Domain> supported(domains.size());
        const bool possible = levels::SupportedColours(domains.data(), n, counts, supported.data());
        const std::vector<Domain> expected = SupportsByEnumeration(domains, counts);
        ASSERT_EQ(possible, !expected.empty()) << "trial " << trial;
        if (possible) {
            ASSERT_EQ(supported, expected) << "trial " << trial;
        }
    }
}

TEST(SupportedColours, RejectsCountsThatDoNotAddUp) {
    const Domain open[2] = {levels::kAllColours, levels::kAllColours};
    Domain supported[2];
    EXPECT_FALSE(levels::SupportedColours(open, 2, {1, 0, 0, 0}, supported));
    EXPECT_FALSE(levels::SupportedColours(open, 2, {3, -1, 0, 0}, supported));
    EXPECT_TRUE(levels::SupportedColours(open, 0, {0, 0, 0, 0}, supported));
}

TEST(PairReasoning, KeepsExactlyTheColoursBothCluesAllow) {
    levels::Random random(7);
    int pairsChecked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::string cells = testing_support::RandomCells(random, 12);
        const levels::ClueModel model = levels::BuildClueModel({4, 3, cells});
        levels::Domains domains = levels::OpenDomains(model);
        for (int v = 0; v < model.variableCount; ++v) {
            // Random candidates that keep the stored colour, so that the
            // clues stay satisfiable.
            const auto at = static_cast<std::size_t>(v);
            domains[at] = static_cast<Domain>(random.Between(1, 15) | (1 << model.solution[at]));
        }
        for (const levels::CluePair& pair : levels::OverlappingCluePairs(model)) {
            levels::Domains out = domains;
            ASSERT_NE(levels::RevisePair(model, pair, domains, out),
                      levels::Revision::Contradiction);
            // Enumerate the union of both clues' cells.
            std::vector<std::uint8_t> cellsOfPair = pair.shared;
            cellsOfPair.insert(cellsOfPair.end(), pair.firstOnly.begin(), pair.firstOnly.end());
            cellsOfPair.insert(cellsOfPair.end(), pair.secondOnly.begin(), pair.secondOnly.end());
            std::vector<Domain> unionDomains;
            for (const std::uint8_t v : cellsOfPair) {
                unionDomains.push_back(domains[v]);
            }
            std::vector<Domain> expected(cellsOfPair.size(), 0);
            std::vector<int> colourOf(static_cast<std::size_t>(model.variableCount), 0);
            testing_support::ForEachColouring(unionDomains, [&](const std::vector<int>& colours) {
                for (std::size_t i = 0; i < cellsOfPair.size(); ++i) {
                    colourOf[cellsOfPair[i]] = colours[i];
                }
                if (!testing_support::MeetsClue(model.clues[static_cast<std::size_t>(pair.first)],
                                                colourOf) ||
                    !testing_support::MeetsClue(model.clues[static_cast<std::size_t>(pair.second)],
                                                colourOf)) {
                    return;
                }
                for (std::size_t i = 0; i < colours.size(); ++i) {
                    expected[i] = static_cast<Domain>(expected[i] | (1u << colours[i]));
                }
            });
            for (std::size_t i = 0; i < cellsOfPair.size(); ++i) {
                ASSERT_EQ(out[cellsOfPair[i]], expected[i]) << cells << " trial " << trial;
            }
            ++pairsChecked;
        }
    }
    EXPECT_GT(pairsChecked, 1000);
}

TEST(ClueRevision, ReportsContradictionAndNarrowing) {
    // One clue seeing two cells, one of each of colours 0 and 3.
    const levels::ClueModel model = levels::BuildClueModel({3, 1, "0#3"});
    levels::Domains domains = levels::OpenDomains(model);
    EXPECT_EQ(levels::ReviseClue(model.clues[0], domains), levels::Revision::Narrowed);
    EXPECT_EQ(domains[0], 0b1001);
    EXPECT_EQ(levels::ReviseClue(model.clues[0], domains), levels::Revision::Unchanged);
    domains[0] = 0b0010;
    EXPECT_EQ(levels::ReviseClue(model.clues[0], domains), levels::Revision::Contradiction);
}

}  // namespace
