// Generates the whole campaign for a seed: a board for every open level
// (best of several candidates against the level's plan, none the same as
// another board up to turning, mirroring and renaming colours), the four
// fixed boards at their places, and a routine name for every board.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "puzzle/BoardRecord.h"
#include "puzzle/levels/CampaignPlan.h"

namespace levels {

struct CampaignSlot {
    int stage = 0;
    int level = 0;
    puzzle::HolderId holder = puzzle::HolderId::L1;
    std::string routine;
    int width = 0;
    int height = 0;
    std::string cells;
    bool fixed = false;

    puzzle::BoardGrid Grid() const { return {width, height, cells}; }
};

// All 200 levels, stage by stage and level by level; nothing when some level
// could not be given a board.
std::optional<std::vector<CampaignSlot>> GenerateCampaign(std::uint64_t seed);

// The same board up to turning, mirroring and renaming colours.
std::string CanonicalBoard(const puzzle::BoardGrid& grid);

// The best of several candidates for a plan, from a seed (mixed with the
// plan's place), none the same as a board in `taken` (canonical forms); the
// plan's counts ease off when it finds none.
std::optional<GeneratedBoard> BestBoardFor(LevelPlan plan, std::uint64_t seed,
                                           const std::set<std::string>& taken);

}  // namespace levels
