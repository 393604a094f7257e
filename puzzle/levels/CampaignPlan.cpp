/*
 * Works out a target for each open level from fixed tables and per-stage curves. Frames are
 * expanded and ordered once per stage, then handed out one by one as the levels are walked. Colour
 * count, clue count and difficulty follow from the level's position, with small random shifts. All
 * draws come from one shared random source, so changing their number or order changes the later
 * plans for the same seed.
 */
#include "puzzle/levels/CampaignPlan.h"

#include <algorithm>
#include <array>
#include <span>

#include "puzzle/BoardRules.h"
#include "puzzle/FixedBoards.h"

namespace levels {
namespace {

// A frame size and how many levels of the stage use it; OrderedFrames expands it into single
// entries with count 1.
struct FrameCount {
    int width;
    int height;
    int count;
};

// The frames of each stage's open levels (the fixed boards hold the rest).
constexpr FrameCount kStage0Frames[] = {{2, 3, 1}, {3, 3, 3}, {2, 4, 1}, {4, 3, 2}, {3, 4, 2},
                                        {4, 4, 4}, {3, 5, 1}, {5, 4, 2}, {4, 5, 3}, {4, 6, 1},
                                        {5, 5, 9}, {6, 5, 2}, {5, 6, 2}, {6, 6, 6}, {7, 6, 2},
                                        {6, 7, 2}, {7, 7, 5}};
constexpr FrameCount kStage1Frames[] = {{4, 5, 2}, {5, 5, 6}, {4, 6, 1}, {5, 6, 3}, {6, 5, 2},
                                        {6, 6, 6}, {5, 7, 2}, {6, 7, 3}, {7, 6, 2}, {7, 7, 11},
                                        {7, 8, 3}, {8, 7, 2}, {8, 8, 5}, {8, 9, 1}};
constexpr FrameCount kStage2Frames[] = {{5, 5, 4}, {4, 6, 1}, {5, 6, 2}, {6, 5, 1},  {6, 6, 4},
                                        {5, 7, 1}, {6, 7, 4}, {7, 6, 3}, {7, 7, 10}, {6, 8, 2},
                                        {7, 8, 4}, {8, 7, 3}, {8, 8, 6}, {8, 9, 5}};
constexpr FrameCount kStage3Frames[] = {{5, 6, 1}, {6, 6, 2}, {5, 7, 2}, {6, 7, 2}, {7, 6, 2},
                                        {7, 7, 6}, {6, 8, 3}, {7, 8, 4}, {8, 7, 5}, {8, 8, 8},
                                        {6, 9, 1}, {7, 9, 5}, {8, 9, 8}};
constexpr std::array<std::span<const FrameCount>, puzzle::kStageCount> kStageFrames = {
    kStage0Frames, kStage1Frames, kStage2Frames, kStage3Frames};

// Constexpr so that the compile-time check of the frame tables can use it as well as the planner.
constexpr bool IsFixed(int stage, int level) {
    for (const puzzle::FixedBoard& f : puzzle::kFixedBoards) {
        if (f.stage == stage && f.level == level) {
            return true;
        }
    }
    return false;
}

// Every open level of a stage gets exactly one frame.
constexpr bool FramesFitLevels() {
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        int frames = 0;
        for (const FrameCount& f : kStageFrames[static_cast<std::size_t>(stage)]) {
            frames += f.count;
        }
        int open = 0;
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            open += IsFixed(stage, level) ? 0 : 1;
        }
        if (frames != open) {
            return false;
        }
    }
    return true;
}
// PlanCampaign takes one frame per open level without a bounds check and relies on this. Stage 0's
// counts add up to 48, for example, so two of its 50 levels must be fixed.
static_assert(FramesFitLevels(), "each stage needs one frame per open level");

// Colour cells of stage 0's first levels, and how many colours they use: the
// smallest boards cannot show all four.
constexpr std::array<int, 10> kFirstColourCells = {2, 2, 3, 3, 3, 4, 4, 4, 4, 5};
// Read in parallel with the cell counts: level 3 has 3 colour cells in 2 colours.
constexpr std::array<int, 10> kFirstDistinct = {2, 2, 3, 2, 3, 4, 3, 4, 4, 3};
constexpr std::array<int, 3> kThreeColourLevels = {12, 14, 17};  // stage 0

struct StageCurve {
    int firstColours, lastColours;  // tenths of colour cells at the first and last level
    int firstDifficulty, lastDifficulty;
    int pairsFromLevel;  // pair reasoning welcome from this level on
};

constexpr std::array<StageCurve, puzzle::kStageCount> kCurves = {{
    {50, 128, 1, 5, 35},
    {80, 210, 2, 7, 25},
    {110, 325, 3, 9, 20},
    {180, 340, 4, 11, 15},
}};

// Linear interpolation rounded to nearest: from 1 to 5 at step 25 of 49 gives 1 + 249 / 98 = 3.
// Steps must not be zero, and the rounding is meant for rising ranges and steps from zero up,
// since integer division cuts towards zero.
int Lerp(int from, int to, int step, int steps) {
    return from + ((to - from) * step * 2 + steps) / (steps * 2);
}

// A stage's frames, smallest area first; frames of equal area in seeded order.
std::vector<FrameCount> OrderedFrames(int stage, Random& random) {
    std::vector<FrameCount> frames;
    for (const FrameCount& f : kStageFrames[static_cast<std::size_t>(stage)]) {
        for (int i = 0; i < f.count; ++i) {
            frames.push_back({f.width, f.height, 1});
        }
    }
    // Shuffling has to come before the sort, which is stable and so leaves frames of equal area,
    // such as 4x3 and 3x4, in shuffled order.
    random.Shuffle(frames);
    std::stable_sort(frames.begin(), frames.end(), [](const FrameCount& a, const FrameCount& b) {
        return a.width * a.height < b.width * b.height;
    });
    return frames;
}

int CluesFor(int colours, int stage, Random& random) {
    const puzzle::StageRange& range = puzzle::kStageRanges[static_cast<std::size_t>(stage)];
    // About 63 clues per 100 colour cells, rounded: 12 colour cells give 806 / 100 = 8 clues. Two
    // would give 1, which is raised to 2 below. From 8 colour cells on the count may shift by one,
    // and the stage's range has the last word.
    int clues = (colours * 63 + 50) / 100;
    if (colours >= 8) {
        clues += random.Between(-1, 1);
    }
    return std::clamp(std::max(clues, 2), range.minClues, range.maxClues);
}

}  // namespace

// A pair round counts double: 5 rounds and 2 pair rounds make 9. The candidate cost compares this
// with the planned value, so both must use the same scale.
int DifficultyOf(const Grading& grading) {
    return grading.rounds + 2 * grading.pairRounds;
}

std::vector<LevelPlan> PlanCampaign(Random& random) {
    std::vector<LevelPlan> plans;
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        const StageCurve& curve = kCurves[static_cast<std::size_t>(stage)];
        const puzzle::StageRange& range = puzzle::kStageRanges[static_cast<std::size_t>(stage)];
        const std::vector<FrameCount> frames = OrderedFrames(stage, random);
        std::size_t nextFrame = 0;
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            // Fixed levels use up neither a frame nor a random draw.
            if (IsFixed(stage, level)) {
                continue;
            }
            const int last = puzzle::kLevelsPerStage - 1;
            LevelPlan plan;
            plan.stage = stage;
            plan.level = level;
            // Stage 0's curve starts after its hand-set first levels.
            const int from = stage == 0 ? static_cast<int>(kFirstColourCells.size()) : 0;
            // Rounded from tenths to whole cells: stage 1, level 25 interpolates to 146, which
            // gives 15. On stage 0's first ten levels the step is negative, and the table value
            // replaces the result below.
            int colours =
                (Lerp(curve.firstColours, curve.lastColours, level - from, last - from) + 5) / 10;
            int distinct = 4;
            if (stage == 0 && level < static_cast<int>(kFirstColourCells.size())) {
                colours = kFirstColourCells[static_cast<std::size_t>(level)];
                distinct = kFirstDistinct[static_cast<std::size_t>(level)];
            } else {
                // Clamped after the shift, so a level at the edge of the stage's range stays
                // inside it.
                colours =
                    std::clamp(colours + random.Between(-1, 1), range.minColours, range.maxColours);
            }
            if (stage == 0 && std::find(kThreeColourLevels.begin(), kThreeColourLevels.end(),
                                        level) != kThreeColourLevels.end()) {
                distinct = 3;
            }
            const FrameCount& frame = frames[nextFrame++];
            plan.goal.shape = {frame.width, frame.height, CluesFor(colours, stage, random),
                               colours};
            // A board cannot show more colours than it has colour cells, so 3 cells cap the wanted
            // 4 colours at 3.
            plan.goal.distinctColours = std::min(distinct, colours);
            // Runs over the whole stage, including stage 0's first levels, unlike the colour
            // curve.
            plan.difficulty = Lerp(curve.firstDifficulty, curve.lastDifficulty, level, last);
            plan.wantsPairs = level >= curve.pairsFromLevel;
            plans.push_back(plan);
        }
    }
    return plans;
}

}  // namespace levels
