#include "puzzle/Catalogue.h"

#include "puzzle/BoardRules.h"
#include "puzzle/CampaignCatalogue.h"
#include "puzzle/FixedBoards.h"
#include "puzzle/TutorialBoards.h"

namespace puzzle {
namespace {

// A catalogue that breaks a rule does not build.
constexpr RuleBreakAt kFirstBreak = FirstBreak(kCampaignRecords, kCampaignTable);
static_assert(CatalogueKeepsTheRules<kFirstBreak.rule, kFirstBreak.where>::value);

static_assert(FixedBoardsInPlace(kCampaignRecords, kCampaignTable),
              "a fixed campaign board is missing from its place or was changed");

constexpr bool TutorialBoardsKeepTheRules() {
    for (int number = 1; number <= kTutorialCount; ++number) {
        const BoardGrid& grid = kTutorialBoards[static_cast<std::size_t>(number - 1)];
        if (FirstBreak(grid, TutorialFreeCells(number)) != RuleBreak::None) {
            return false;
        }
    }
    return true;
}
static_assert(TutorialBoardsKeepTheRules(), "a tutorial board breaks a board rule");

// Record index of every campaign level, resolved once at compile time.
constexpr std::array<std::array<int, kLevelsPerStage>, kStageCount> ResolveTable() {
    std::array<std::array<int, kLevelsPerStage>, kStageCount> resolved{};
    for (std::size_t stage = 0; stage < resolved.size(); ++stage) {
        for (std::size_t level = 0; level < resolved[stage].size(); ++level) {
            const CampaignEntry& entry = kCampaignTable[stage][level];
            resolved[stage][level] = FindRecord(kCampaignRecords, entry.holder, entry.routine);
        }
    }
    return resolved;
}
constexpr auto kResolvedTable = ResolveTable();

// First record of each holder, and one past the last holder's records.
constexpr std::array<std::size_t, kHolderCount + 1> HolderStarts() {
    std::array<std::size_t, kHolderCount + 1> starts{};
    std::size_t at = 0;
    for (int holder = 0; holder < kHolderCount; ++holder) {
        starts[static_cast<std::size_t>(holder)] = at;
        while (at < kCampaignRecords.size() && HolderIndex(kCampaignRecords[at].holder) == holder) {
            ++at;
        }
    }
    starts[kHolderCount] = at;
    return starts;
}
constexpr auto kHolderStarts = HolderStarts();

bool IsCampaignAddress(int stage, int level) {
    return stage >= 0 && stage < kStageCount && level >= 0 && level < kLevelsPerStage;
}

}  // namespace

std::span<const BoardRecord> CampaignRecords() {
    return kCampaignRecords;
}

std::span<const BoardRecord> HolderRoutines(HolderId holder) {
    const auto index = static_cast<std::size_t>(HolderIndex(holder));
    if (index >= kHolderCount) {
        return {};
    }
    const std::span<const BoardRecord> all = kCampaignRecords;
    return all.subspan(kHolderStarts[index], kHolderStarts[index + 1] - kHolderStarts[index]);
}

const CampaignEntry* CampaignEntryAt(int stage, int level) {
    if (!IsCampaignAddress(stage, level)) {
        return nullptr;
    }
    return &kCampaignTable[static_cast<std::size_t>(stage)][static_cast<std::size_t>(level)];
}

const BoardRecord* CampaignBoard(int stage, int level) {
    if (!IsCampaignAddress(stage, level)) {
        return nullptr;
    }
    const int record =
        kResolvedTable[static_cast<std::size_t>(stage)][static_cast<std::size_t>(level)];
    return &kCampaignRecords[static_cast<std::size_t>(record)];
}

const BoardGrid* TutorialBoard(int number) {
    if (number < 1 || number > kTutorialCount) {
        return nullptr;
    }
    return &kTutorialBoards[static_cast<std::size_t>(number - 1)];
}

}  // namespace puzzle
