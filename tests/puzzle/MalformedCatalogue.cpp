// Must not compile: the committed catalogue with one record's board replaced
// by one whose clue sees no colour cell. The test that builds it expects the
// compiler to name that rule.
#include "puzzle/BoardRules.h"
#include "puzzle/CampaignCatalogue.h"

namespace {

constexpr auto kBrokenRecords = [] {
    auto records = puzzle::kCampaignRecords;
    records[7].grid = {2, 3,
                       "#0"
                       ".."
                       "#."};
    return records;
}();

constexpr puzzle::RuleBreakAt kBreak = puzzle::FirstBreak(kBrokenRecords, puzzle::kCampaignTable);
static_assert(puzzle::CatalogueKeepsTheRules<kBreak.rule, kBreak.where>::value);

}  // namespace
