/*
 * Makes one random board for a goal: a layout of clue and colour cells first, then a colouring of
 * it, which is altered until the clues admit a single solution, and last a grading. A stage that
 * fails gives up the whole attempt with nothing returned. The same Random feeds the stages in
 * turn, so adding, removing or reordering draws changes the boards that follow from a given state.
 */
#include "puzzle/levels/BoardGenerator.h"

#include <algorithm>
#include <vector>

#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Solver.h"

namespace levels {
namespace {

using puzzle::CellKind;

// Draws by weight among the symmetries that suit the frame. If all suit, the total is 100, and a
// pick of 40 passes None (34 left) and MirrorColumns (4 left) and lands on MirrorRows. Both loops
// must apply the same test, or the total would not match the weights walked through.
Symmetry PickSymmetry(int width, int height, Random& random) {
    struct Weighted {
        Symmetry symmetry;
        int weight;
    };
    constexpr Weighted kWeights[] = {
        {Symmetry::None, 6},      {Symmetry::MirrorColumns, 30}, {Symmetry::MirrorRows, 16},
        {Symmetry::HalfTurn, 14}, {Symmetry::BothMirrors, 20},   {Symmetry::QuarterTurn, 8},
        {Symmetry::Diagonal, 6},
    };
    int total = 0;
    for (const Weighted& w : kWeights) {
        total += SuitsFrame(w.symmetry, width, height) ? w.weight : 0;
    }
    int pick = random.Below(total);
    for (const Weighted& w : kWeights) {
        if (!SuitsFrame(w.symmetry, width, height)) {
            continue;
        }
        if (pick < w.weight) {
            return w.symmetry;
        }
        pick -= w.weight;
    }
    return Symmetry::None;
}

// The solution's colours: a random palette of `distinct` colours, each used
// at least once, over the colour cells in cell order.
class SolutionColours {
  public:
    SolutionColours(int cells, int distinct, Random& random) : random_(random) {
        std::vector<int> all = {0, 1, 2, 3};
        random_.Shuffle(all);
        // The palette never outnumbers the colour cells, so that each of its colours can have a
        // cell of its own below.
        palette_.assign(all.begin(), all.begin() + std::clamp(distinct, 1, std::min(4, cells)));
        colours_.resize(static_cast<std::size_t>(cells));
        for (int& c : colours_) {
            c = palette_[static_cast<std::size_t>(
                random_.Below(static_cast<int>(palette_.size())))];
        }
        std::vector<std::size_t> order(colours_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        random_.Shuffle(order);
        // Places each palette colour once, on different cells because `order` holds each index
        // once. With three colours and an order starting 4, 1, 0, those cells take palette entries
        // 0, 1 and 2, whatever was drawn for them before.
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            colours_[order[i]] = palette_[i];
        }
    }

    int At(std::size_t cell) const { return colours_[cell]; }

    // Gives a cell another colour of the palette, unless it holds the last
    // cell of its colour.
    void Recolour(std::size_t cell) {
        const int old = colours_[cell];
        // Keeping the last cell of a colour preserves the number of distinct colours, and with a
        // palette of one the loop below would never end.
        if (std::count(colours_.begin(), colours_.end(), old) <= 1 || palette_.size() < 2) {
            return;
        }
        int next = old;
        while (next == old) {
            next = palette_[static_cast<std::size_t>(
                random_.Below(static_cast<int>(palette_.size())))];
        }
        colours_[cell] = next;
    }

  private:
    Random& random_;
    std::vector<int> palette_;
    std::vector<int> colours_;  // per colour cell, in cell order
};

// Colour cells are numbered apart from board cells: the counter moves on only at a colour cell, so
// the colouring needs one entry for each colour cell of the layout.
std::string Notation(const Layout& layout, const SolutionColours& colouring) {
    std::string cells;
    std::size_t colourCell = 0;
    for (int i = 0; i < layout.width * layout.height; ++i) {
        switch (layout.kinds[static_cast<std::size_t>(i)]) {
            case CellKind::Clue:
                cells += puzzle::kClueMark;
                break;
            case CellKind::Colour:
                cells += static_cast<char>('0' + colouring.At(colourCell++));
                break;
            default:
                cells += puzzle::kNoCellMark;
                break;
        }
    }
    return cells;
}

// Recolours cells on which two colourings that meet the clues differ, until
// one colouring is left or the tries run out.
std::optional<std::string> MakeUnique(const Layout& layout, SolutionColours& colouring,
                                      Random& random) {
    // Maps a board index to its colour cell number, counted in the same order as in Notation,
    // since the solver's variables lead to board cells but Recolour takes colour cells.
    std::vector<std::size_t> colourCellOf(static_cast<std::size_t>(puzzle::kMaxCells), 0);
    std::size_t colourCells = 0;
    for (int i = 0; i < layout.width * layout.height; ++i) {
        if (layout.kinds[static_cast<std::size_t>(i)] == CellKind::Colour) {
            colourCellOf[static_cast<std::size_t>(i)] = colourCells++;
        }
    }
    // Grows with the board: 20 colour cells allow 130 tries. A try is also spent when Recolour
    // leaves the cell as it was.
    const int tries = 6 * layout.colours + 10;
    for (int t = 0; t < tries; ++t) {
        std::string cells = Notation(layout, colouring);
        const ClueModel model = BuildClueModel({layout.width, layout.height, cells});
        // Two solutions are enough to ask for: one proves the board unique, and a second shows
        // where the clues leave a choice.
        const SolveResult solved = CountSolutions(model, 2);
        if (solved.count == 1) {
            return cells;
        }
        std::vector<std::size_t> differing;
        for (int v = 0; v < model.variableCount; ++v) {
            const auto at = static_cast<std::size_t>(v);
            if (solved.found[0][at] != solved.found[1][at]) {
                differing.push_back(colourCellOf[model.cellOfVariable[at]]);
            }
        }
        // Changing a cell on which the solutions disagree alters the counts of the clues around
        // it, which may rule out the ambiguity; the next try builds the model afresh from the new
        // colours.
        colouring.Recolour(
            differing[static_cast<std::size_t>(random.Below(static_cast<int>(differing.size())))]);
    }
    return std::nullopt;
}

}  // namespace

std::optional<GeneratedBoard> GenerateBoard(const BoardGoal& goal, Random& random) {
    // A symmetry whose orbits cannot add up to the wanted counts (odd counts
    // on an even frame) fails fast, so each try draws symmetry and figure anew.
    std::optional<Layout> layout;
    for (int t = 0; t < 40 && !layout; ++t) {
        const Symmetry symmetry = PickSymmetry(goal.shape.width, goal.shape.height, random);
        const CellMask allowed = MakeSilhouette(goal.shape.width, goal.shape.height, symmetry,
                                                goal.shape.clues + goal.shape.colours, random);
        layout = ShapeBoard(goal.shape, symmetry, allowed, random);
    }
    // With fewer colour cells than wanted colours, SolutionColours would quietly shrink the
    // palette and the board would miss its goal.
    if (!layout || layout->colours < goal.distinctColours) {
        return std::nullopt;
    }
    SolutionColours colouring(layout->colours, goal.distinctColours, random);
    std::optional<std::string> cells = MakeUnique(*layout, colouring, random);
    if (!cells) {
        return std::nullopt;
    }
    GeneratedBoard board{layout->width, layout->height, std::move(*cells), {}};
    // Graded after construction because the model is built from the board's own grid; a grade
    // above 2 discards the finished board. An empty result thus means that this attempt failed,
    // not that the goal is impossible.
    board.grading = GradeBoard(BuildClueModel(board.Grid()));
    if (board.grading.grade > 2) {
        return std::nullopt;
    }
    return board;
}

}  // namespace levels
