/*
 * Derives a board from a day, a difficulty and a number by trying seeded candidates in order until
 * one is certified. Each candidate's seed picks a plan and drives the generator, which also
 * receives the stored boards' canonical forms. Plans and stored forms are built on first use and
 * shared by later calls.
 */
#include "puzzle/levels/DailyBoards.h"

#include <set>
#include <string>
#include <vector>

#include "puzzle/BoardRules.h"
#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/CampaignGenerator.h"
#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Solver.h"

namespace levels {
namespace {

// The campaign's plans of one fixed seed give each difficulty its stage's
// mix of frames, cell counts and colours.
constexpr std::uint64_t kPlanSeed = 2027;

// The difficulty's numeric value indexes lists filled by plan.stage, so the two numberings must
// agree.
const std::vector<LevelPlan>& StagePlans(Difficulty difficulty) {
    static const std::array<std::vector<LevelPlan>, daily::kDifficultyCount> plans = [] {
        std::array<std::vector<LevelPlan>, daily::kDifficultyCount> byStage;
        Random random(kPlanSeed);
        for (const LevelPlan& plan : PlanCampaign(random)) {
            byStage[static_cast<std::size_t>(plan.stage)].push_back(plan);
        }
        return byStage;
    }();
    return plans[static_cast<std::size_t>(difficulty)];
}

// The stored boards, which no board of the day repeats.
const std::set<std::string>& StoredBoards() {
    // The set holds canonical forms, so a lookup must use CanonicalBoard's form as well.
    static const std::set<std::string> stored = [] {
        std::set<std::string> forms;
        for (const ListedBoard& board : ListBoards()) {
            forms.insert(CanonicalBoard(board.grid));
        }
        return forms;
    }();
    return stored;
}

std::uint64_t Mixed(std::uint64_t value) {
    Random mix(value);
    return mix.Next();
}

// Mixing after each input makes its position count: a plain XOR would give day 1, n 2 the same
// seed as day 2, n 1. The 32-bit casts turn day -1 into 4294967295 before it is widened.
std::uint64_t CandidateSeed(int dayNumber, Difficulty difficulty, int n, int candidate) {
    std::uint64_t seed = Mixed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(dayNumber)));
    seed = Mixed(seed ^ static_cast<std::uint64_t>(difficulty));
    seed = Mixed(seed ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)));
    return Mixed(seed ^ static_cast<std::uint64_t>(candidate));
}

}  // namespace

bool Certified(const GeneratedBoard& board, Difficulty difficulty) {
    const puzzle::BoardGrid grid = board.Grid();
    // Any call of the callback, whatever its arguments, marks the grid as breaking a rule.
    bool keepsRules = true;
    puzzle::CheckGrid(grid, puzzle::FreeColourCells::Forbidden,
                      [&](auto&&...) { keepsRules = false; });
    if (!keepsRules || !puzzle::FitsStage(grid, static_cast<int>(difficulty))) {
        return false;
    }
    const ClueModel model = BuildClueModel(grid);
    // Zero or several solutions fail the first test; a board where deduction stalls gets grade 3
    // and fails the second.
    return CountSolutions(model, 2).count == 1 && GradeBoard(model).grade <= 2;
}

std::optional<DailyBoard> MakeDailyBoard(int dayNumber, Difficulty difficulty, int n) {
    const std::vector<LevelPlan>& plans = StagePlans(difficulty);
    for (int candidate = 0; candidate < kDailyCandidates; ++candidate) {
        const std::uint64_t seed = CandidateSeed(dayNumber, difficulty, n, candidate);
        Random pick(seed);
        // Below needs at least one plan here. The plan is drawn before the generator's seed, and
        // swapping the draws would change the boards.
        const LevelPlan& plan =
            plans[static_cast<std::size_t>(pick.Below(static_cast<int>(plans.size())))];
        std::optional<GeneratedBoard> board = BestBoardFor(plan, pick.Next(), StoredBoards());
        if (board && Certified(*board, difficulty)) {
            return DailyBoard{std::move(*board), candidate};
        }
    }
    return std::nullopt;
}

}  // namespace levels
