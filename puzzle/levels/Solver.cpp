#include "puzzle/levels/Solver.h"

#include <algorithm>
#include <bit>

#include "puzzle/levels/ClueReasoning.h"

namespace levels {
namespace {

class ClueQueue {
  public:
    void Push(int clue) {
        const auto at = static_cast<std::size_t>(clue);
        if (!queued_[at]) {
            queued_[at] = true;
            items_[static_cast<std::size_t>(size_++)] = static_cast<std::uint8_t>(clue);
        }
    }
    bool Empty() const { return size_ == 0; }
    int Pop() {
        const int clue = items_[static_cast<std::size_t>(--size_)];
        queued_[static_cast<std::size_t>(clue)] = false;
        return clue;
    }

  private:
    std::array<bool, puzzle::kMaxCells> queued_{};
    std::array<std::uint8_t, puzzle::kMaxCells> items_{};
    int size_ = 0;
};

void PushCluesOf(const ClueModel& model, int variable, ClueQueue& queue) {
    const auto v = static_cast<std::size_t>(variable);
    for (int i = 0; i < model.clueCountOfVariable[v]; ++i) {
        queue.Push(model.cluesOfVariable[v][static_cast<std::size_t>(i)]);
    }
}

class Search {
  public:
    Search(const ClueModel& model, int limit) : model_(model), limit_(limit) {}

    void Run(Domains domains, int changed) {
        if (result_.count >= limit_ || !PropagateClues(model_, domains, changed)) {
            return;
        }
        const int branch = ChooseVariable(domains);
        if (branch < 0) {
            Record(domains);
            return;
        }
        const Domain options = domains[static_cast<std::size_t>(branch)];
        for (int c = 0; c < kColours && result_.count < limit_; ++c) {
            if ((options & (1u << c)) != 0) {
                Domains next = domains;
                next[static_cast<std::size_t>(branch)] = static_cast<Domain>(1u << c);
                Run(next, branch);
            }
        }
    }

    const SolveResult& Result() const { return result_; }

  private:
    // The open variable with the fewest candidates, -1 when all are fixed.
    int ChooseVariable(const Domains& domains) const {
        int best = -1;
        int bestSize = kColours + 1;
        for (int v = 0; v < model_.variableCount; ++v) {
            const int size = std::popcount(domains[static_cast<std::size_t>(v)]);
            if (size > 1 && size < bestSize) {
                best = v;
                bestSize = size;
            }
        }
        return best;
    }

    void Record(const Domains& domains) {
        Colouring& colouring = result_.found[static_cast<std::size_t>(result_.count)];
        for (int v = 0; v < model_.variableCount; ++v) {
            const auto at = static_cast<std::size_t>(v);
            colouring[at] = static_cast<std::uint8_t>(ColourOf(domains[at]));
        }
        ++result_.count;
    }

    const ClueModel& model_;
    int limit_;
    SolveResult result_;
};

}  // namespace

bool PropagateClues(const ClueModel& model, Domains& domains, int changed) {
    ClueQueue queue;
    if (changed < 0) {
        for (int c = model.clueCount - 1; c >= 0; --c) {
            queue.Push(c);
        }
    } else {
        PushCluesOf(model, changed, queue);
    }
    while (!queue.Empty()) {
        const Clue& clue = model.clues[static_cast<std::size_t>(queue.Pop())];
        std::array<Domain, kMaxClueNeighbours> before{};
        for (int i = 0; i < clue.size; ++i) {
            before[static_cast<std::size_t>(i)] =
                domains[clue.variables[static_cast<std::size_t>(i)]];
        }
        const Revision revision = ReviseClue(clue, domains);
        if (revision == Revision::Contradiction) {
            return false;
        }
        if (revision == Revision::Unchanged) {
            continue;
        }
        for (int i = 0; i < clue.size; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (domains[clue.variables[at]] != before[at]) {
                PushCluesOf(model, clue.variables[at], queue);
            }
        }
    }
    return true;
}

SolveResult CountSolutions(const ClueModel& model, int limit) {
    Search search(model, std::clamp(limit, 1, 2));
    search.Run(OpenDomains(model), -1);
    return search.Result();
}

}  // namespace levels
