/*
 * Turns a seed into a full list of campaign slots. Each plan gets its own random stream, from
 * which candidate boards are drawn, filtered, and compared by cost. Accepted boards enter a shared
 * set of canonical forms that later levels must avoid, so the levels are handled in plan order.
 * Routine names are dealt out afterwards, the fixed boards are added with their own names, and a
 * sort puts everything in place order.
 */
#include "puzzle/levels/CampaignGenerator.h"

#include <algorithm>
#include <array>
#include <set>

#include "puzzle/BoardRules.h"
#include "puzzle/FixedBoards.h"

namespace levels {
namespace {

// Candidates compared per level, and the tries allowed to find them.
constexpr int kCandidates = 12;
// Spent afresh at each easing step, so one level can use up to four times this many tries.
constexpr int kTries = 600;

struct Candidate {
    GeneratedBoard board;
    int cost = 0;
};

// Groups of cells that touch (eight-neighbourhood); a board that hangs
// together reads better than scattered bits.
int Pieces(const puzzle::BoardGrid& grid) {
    const int cells = puzzle::CellCount(grid);
    std::vector<bool> seen(static_cast<std::size_t>(cells), false);
    int pieces = 0;
    for (int start = 0; start < cells; ++start) {
        if (seen[static_cast<std::size_t>(start)] ||
            puzzle::MarkAt(grid, start).kind == puzzle::CellKind::None) {
            continue;
        }
        ++pieces;
        std::vector<int> stack{start};
        // Marked as seen when pushed rather than when popped, so a cell reached from two
        // neighbours goes on the stack once.
        seen[static_cast<std::size_t>(start)] = true;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            puzzle::ForEachNeighbour(grid.width, grid.height, cell, [&](int n) {
                if (!seen[static_cast<std::size_t>(n)] &&
                    puzzle::MarkAt(grid, n).kind != puzzle::CellKind::None) {
                    seen[static_cast<std::size_t>(n)] = true;
                    stack.push_back(n);
                }
            });
        }
    }
    return pieces;
}

// More than half of the colour cells in one colour looks monotonous.
bool OneColourCrowds(const puzzle::BoardGrid& grid) {
    std::array<int, 4> counts{};
    int total = 0;
    for (const char mark : grid.cells) {
        const puzzle::CellMark m = puzzle::ReadMark(mark);
        if (m.kind == puzzle::CellKind::Colour) {
            ++counts[static_cast<std::size_t>(m.colour)];
            ++total;
        }
    }
    // Three of six cells in one colour pass (6 > 6 fails), four of six are crowded (8 > 6). Fewer
    // than six cells are not judged.
    return total >= 6 && 2 * *std::max_element(counts.begin(), counts.end()) > total;
}

// Distance from the plan, lower is better. Difficulty off by 2 (4), wrong use of pairs (3), one
// colour cell too many (1) and two pieces (2) make 10.
int Cost(const GeneratedBoard& board, const LevelPlan& plan) {
    const puzzle::CellTally tally = puzzle::TallyCells(board.Grid());
    const bool pairs = board.grading.pairRounds > 0;
    int cost = 2 * std::abs(DifficultyOf(board.grading) - plan.difficulty);
    cost += pairs == plan.wantsPairs ? 0 : 3;
    cost += std::abs(tally.colours - plan.goal.shape.colours);
    cost += std::abs(tally.clues - plan.goal.shape.clues);
    cost += 2 * (Pieces(board.Grid()) - 1);
    cost += OneColourCrowds(board.Grid()) ? 3 : 0;
    return cost;
}

// Bit 1 of the variant flips rows, bit 2 flips columns, and variants from 4 on also swap rows with
// columns after the flips. The result is a comparison key, not grid notation alone.
std::string Transformed(const puzzle::BoardGrid& grid, int variant) {
    const int w = grid.width;
    const int h = grid.height;
    const bool transpose = variant >= 4;
    const int outW = transpose ? h : w;
    const int outH = transpose ? w : h;
    std::string out(static_cast<std::size_t>(w * h), puzzle::kNoCellMark);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int rr = (variant & 1) != 0 ? h - 1 - r : r;
            int cc = (variant & 2) != 0 ? w - 1 - c : c;
            // In a grid 2 wide and 3 high, variant 4 moves row 2, column 0 to row 0, column 2,
            // which is index 2 at the new width 3.
            if (transpose) {
                std::swap(rr, cc);
            }
            out[static_cast<std::size_t>(rr * outW + cc)] =
                grid.cells[static_cast<std::size_t>(r * w + c)];
        }
    }
    // Colours renamed in order of first appearance.
    std::array<char, 4> rename = {0, 0, 0, 0};
    // Must follow the turn, since first appearance depends on the new positions. Marks 3, 1, 3
    // become 0, 1, 0; a zero entry in the table means the colour has not been met yet.
    char next = '0';
    for (char& mark : out) {
        if (mark >= '0' && mark <= '3') {
            char& to = rename[static_cast<std::size_t>(mark - '0')];
            if (to == 0) {
                to = next++;
            }
            mark = to;
        }
    }
    // The size prefix keeps boards of equal cell count but different frames apart, such as 3x4 and
    // 2x6.
    return std::to_string(outW) + "x" + std::to_string(outH) + ":" + out;
}

// Routine names of the generated boards per holder: every name `level` and
// two or three digits that the fixed boards leave free.
std::vector<std::pair<puzzle::HolderId, std::string>> FreeRoutineNames() {
    constexpr std::array<std::size_t, puzzle::kHolderCount> kDigits = {2, 2, 2, 3};
    std::vector<std::pair<puzzle::HolderId, std::string>> names;
    for (int h = 0; h < puzzle::kHolderCount; ++h) {
        const auto holder = static_cast<puzzle::HolderId>(h);
        int fixedHere = 0;
        for (const puzzle::FixedBoard& f : puzzle::kFixedBoards) {
            fixedHere += f.record.holder == holder ? 1 : 0;
        }
        const int wanted = puzzle::kHolderRoutineCounts[static_cast<std::size_t>(h)] - fixedHere;
        int made = 0;
        for (int number = 0; made < wanted; ++number) {
            std::string digits = std::to_string(number);
            // Pads with leading zeros: 7 at two digits becomes 07. The min keeps the unsigned
            // subtraction from wrapping when the number is already longer.
            digits.insert(0,
                          kDigits[static_cast<std::size_t>(h)] -
                              std::min(digits.size(), kDigits[static_cast<std::size_t>(h)]),
                          '0');
            const std::string name = "level" + digits;
            const bool taken =
                std::any_of(puzzle::kFixedBoards.begin(), puzzle::kFixedBoards.end(),
                            [&](const puzzle::FixedBoard& f) {
                                return f.record.holder == holder && f.record.routine == name;
                            });
            // A taken name does not count towards the wanted number, so the numbering runs on past
            // it.
            if (!taken) {
                names.emplace_back(holder, name);
                ++made;
            }
        }
    }
    return names;
}

// Gives each place its own stream, so the draws used by one level do not shift those of the next.
// Multiplying by an odd constant maps different positions to different 64-bit values.
std::uint64_t LevelSeed(std::uint64_t seed, const LevelPlan& plan) {
    constexpr std::uint64_t kOdd = 0xD1B54A32D192ED03u;
    const auto position =
        static_cast<std::uint64_t>(plan.stage * puzzle::kLevelsPerStage + plan.level);
    Random mix(seed ^ (position * kOdd));
    return mix.Next();
}

}  // namespace

std::optional<GeneratedBoard> BestBoardFor(LevelPlan plan, std::uint64_t seed,
                                           const std::set<std::string>& taken) {
    Random random(LevelSeed(seed, plan));
    // Each round without a usable board lowers the colour-cell goal by one, down to 2; a goal of 9
    // is tried as 9, 8, 7, 6. The clue goal stays, and the random stream continues, so rounds do
    // not repeat draws.
    for (int ease = 0; ease < 4; ++ease) {
        std::optional<Candidate> best;
        int found = 0;
        for (int t = 0; t < kTries && found < kCandidates; ++t) {
            std::optional<GeneratedBoard> board = GenerateBoard(plan.goal, random);
            if (!board || !puzzle::FitsStage(board->Grid(), plan.stage) ||
                taken.count(CanonicalBoard(board->Grid())) != 0) {
                continue;
            }
            ++found;
            const int cost = Cost(*board, plan);
            // Strictly less, so the earliest of equally good candidates stays.
            if (!best || cost < best->cost) {
                best = Candidate{std::move(*board), cost};
            }
        }
        if (best) {
            return best->board;
        }
        plan.goal.shape.colours = std::max(plan.goal.shape.colours - 1, 2);
    }
    return std::nullopt;
}

std::string CanonicalBoard(const puzzle::BoardGrid& grid) {
    // A non-square frame tries only the variants that keep its width and height. The smallest key
    // is the same whichever of the variants the board started from.
    const int variants = grid.width == grid.height ? 8 : 4;
    std::string best = Transformed(grid, 0);
    for (int v = 1; v < variants; ++v) {
        best = std::min(best, Transformed(grid, v));
    }
    return best;
}

std::optional<std::vector<CampaignSlot>> GenerateCampaign(std::uint64_t seed) {
    Random planRandom(seed);
    const std::vector<LevelPlan> plans = PlanCampaign(planRandom);
    // Starts with the fixed boards, so no generated board can repeat one of them.
    std::set<std::string> taken;
    for (const puzzle::FixedBoard& f : puzzle::kFixedBoards) {
        taken.insert(CanonicalBoard(f.record.grid));
    }
    std::vector<CampaignSlot> slots;
    for (const LevelPlan& plan : plans) {
        std::optional<GeneratedBoard> board = BestBoardFor(plan, seed, taken);
        if (!board) {
            return std::nullopt;
        }
        // Must come before the slot is filled, because that moves the cells out of the board.
        taken.insert(CanonicalBoard(board->Grid()));
        slots.push_back({plan.stage, plan.level, puzzle::HolderId::L1, "", board->width,
                         board->height, std::move(board->cells), false});
    }
    auto names = FreeRoutineNames();
    planRandom.Shuffle(names);
    // Indexes names without a check, so the holders' routine counts must leave at least one free
    // name per open level.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].holder = names[i].first;
        slots[i].routine = names[i].second;
    }
    for (const puzzle::FixedBoard& f : puzzle::kFixedBoards) {
        const puzzle::BoardGrid& g = f.record.grid;
        slots.push_back({f.stage, f.level, f.record.holder, std::string(f.record.routine), g.width,
                         g.height, std::string(g.cells), true});
    }
    std::sort(slots.begin(), slots.end(), [](const CampaignSlot& a, const CampaignSlot& b) {
        return a.stage * puzzle::kLevelsPerStage + a.level <
               b.stage * puzzle::kLevelsPerStage + b.level;
    });
    return slots;
}

}  // namespace levels
