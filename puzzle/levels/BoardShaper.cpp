/*
 * Builds one symmetric layout in a single try. Clues go down first, colour cells are drawn next to
 * them, clues left without a colour neighbour are cleared, and the result is kept only if its
 * counts and outer edges pass. The steps share one layout and change it by whole symmetry orbits,
 * so testing an orbit's first cell stands for the rest. That holds only while the allowed figure
 * has the same symmetry.
 */
#include "puzzle/levels/BoardShaper.h"

#include <cstdlib>
#include <vector>

namespace levels {
namespace {

using puzzle::CellKind;

class Shaper {
  public:
    Shaper(const ShapeGoal& goal, Symmetry symmetry, const CellMask& allowed, Random& random)
        : goal_(goal),
          allowed_(allowed),
          random_(random),
          orbits_(SymmetryOrbits(goal.width, goal.height, symmetry)) {
        layout_.width = goal.width;
        layout_.height = goal.height;
        layout_.kinds.fill(CellKind::None);
    }

    // The order matters: colour cells need clues to attach to, and the final checks must see the
    // counts after lonely clues are gone.
    std::optional<Layout> Run() {
        PlaceClues();
        PlaceColours();
        DropLonelyClues();
        if (!CloseToGoal() || !FrameUsed()) {
            return std::nullopt;
        }
        return layout_;
    }

  private:
    CellKind KindAt(int cell) const { return layout_.kinds[static_cast<std::size_t>(cell)]; }

    // Inside the figure and not used yet.
    bool Free(int cell) const {
        return allowed_[static_cast<std::size_t>(cell)] && KindAt(cell) == CellKind::None;
    }

    int NeighboursOfKind(int cell, CellKind kind) const {
        int count = 0;
        puzzle::ForEachNeighbour(goal_.width, goal_.height, cell,
                                 [&](int n) { count += KindAt(n) == kind ? 1 : 0; });
        return count;
    }

    // Sole writer of cell kinds after construction, which keeps the two counters in step. The old
    // kind is read before it is overwritten: turning a clue into None adds 0 - 1 to the clue
    // count.
    void SetOrbit(const std::vector<int>& orbit, CellKind kind) {
        for (const int cell : orbit) {
            CellKind& at = layout_.kinds[static_cast<std::size_t>(cell)];
            layout_.clues += (kind == CellKind::Clue) - (at == CellKind::Clue);
            layout_.colours += (kind == CellKind::Colour) - (at == CellKind::Colour);
            at = kind;
        }
    }

    int OrbitSize(std::size_t orbit) const { return static_cast<int>(orbits_[orbit].size()); }

    // Clues spread over the frame; how often a clue may touch another one
    // varies from board to board, which varies the figures.
    void PlaceClues() {
        const int touchChance = std::array{5, 20, 45}[static_cast<std::size_t>(random_.Below(3))];
        std::vector<std::size_t> order(orbits_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // The second pass runs only when the first fell short, and accepts touching clues without
        // the chance test.
        for (int pass = 0; pass < 2 && layout_.clues < goal_.clues; ++pass) {
            random_.Shuffle(order);
            for (const std::size_t o : order) {
                if (layout_.clues >= goal_.clues) {
                    break;
                }
                const std::vector<int>& orbit = orbits_[o];
                // An orbit may overshoot the goal by one: with 6 of 7 clues placed, an orbit of
                // two fits (8) but one of four does not (10).
                if (!Free(orbit[0]) || layout_.clues + OrbitSize(o) > goal_.clues + 1) {
                    continue;
                }
                SetOrbit(orbit, CellKind::Clue);
                // Counted after placing, so an orbit whose own cells touch each other counts as
                // touching too.
                const bool touches = NeighboursOfKind(orbit[0], CellKind::Clue) > 0;
                if (touches && pass == 0 && !random_.Percent(touchChance)) {
                    SetOrbit(orbit, CellKind::None);
                }
            }
        }
    }

    // Colour cells around the clues, drawn towards cells that several clues
    // share (they tie the clues' deductions together) and towards colour cells
    // already placed (they make the figure hang together).
    void PlaceColours() {
        // Each round places one orbit or gives up when no orbit fits; CloseToGoal judges any
        // shortfall.
        while (layout_.colours < goal_.colours) {
            std::vector<std::size_t> candidates;
            std::vector<int> weights;
            int total = 0;
            for (std::size_t o = 0; o < orbits_.size(); ++o) {
                const int cell = orbits_[o][0];
                const int clues = NeighboursOfKind(cell, CellKind::Clue);
                if (!Free(cell) || clues == 0 ||
                    layout_.colours + OrbitSize(o) > goal_.colours + 1) {
                    continue;
                }
                // One clue and no colour neighbour weighs 2; three clues and a colour neighbour
                // weigh 2 + 6 + 2 = 10.
                const int weight =
                    2 + 3 * (clues - 1) + (NeighboursOfKind(cell, CellKind::Colour) > 0 ? 2 : 0);
                candidates.push_back(o);
                weights.push_back(weight);
                total += weight;
            }
            if (candidates.empty()) {
                return;
            }
            int pick = random_.Below(total);
            std::size_t chosen = 0;
            // Weighted draw: with weights 2, 5, 10 and pick 8, the pick drops to 6, then 1, and
            // lands on the third. The pick must start below the total or the walk would leave the
            // vector.
            while (pick >= weights[chosen]) {
                pick -= weights[chosen++];
            }
            SetOrbit(orbits_[candidates[chosen]], CellKind::Colour);
        }
    }

    // A clue that sees no colour cell becomes a hole, and so do the colour
    // cells that only it saw, until every clue sees a colour cell.
    void DropLonelyClues() {
        // Repeats until a full sweep changes nothing. It ends because a sweep only removes cells.
        bool changed = true;
        while (changed) {
            changed = false;
            for (const std::vector<int>& orbit : orbits_) {
                const CellKind kind = KindAt(orbit[0]);
                const bool lonelyClue =
                    kind == CellKind::Clue && NeighboursOfKind(orbit[0], CellKind::Colour) == 0;
                const bool freeColour =
                    kind == CellKind::Colour && NeighboursOfKind(orbit[0], CellKind::Clue) == 0;
                if (lonelyClue || freeColour) {
                    SetOrbit(orbit, CellKind::None);
                    changed = true;
                }
            }
        }
    }

    bool CloseToGoal() const {
        // Goals up to 6 colour cells must be met exactly, 7 to 19 may miss by one, and 20 or more
        // by two.
        const int colourSlack = goal_.colours <= 6 ? 0 : goal_.colours < 20 ? 1 : 2;
        return std::abs(layout_.clues - goal_.clues) <= 1 &&
               std::abs(layout_.colours - goal_.colours) <= colourSlack;
    }

    // The outer rows and columns hold a cell, so the frame is the board's size.
    bool FrameUsed() const {
        const int w = goal_.width;
        const int h = goal_.height;
        auto rowUsed = [&](int r) {
            for (int c = 0; c < w; ++c) {
                if (KindAt(r * w + c) != CellKind::None) {
                    return true;
                }
            }
            return false;
        };
        auto columnUsed = [&](int c) {
            for (int r = 0; r < h; ++r) {
                if (KindAt(r * w + c) != CellKind::None) {
                    return true;
                }
            }
            return false;
        };
        return rowUsed(0) && rowUsed(h - 1) && columnUsed(0) && columnUsed(w - 1);
    }

    ShapeGoal goal_;
    // Held by reference, like the random source, so both must outlive the shaper; ShapeBoard uses
    // it within one expression.
    const CellMask& allowed_;
    Random& random_;
    std::vector<std::vector<int>> orbits_;
    Layout layout_;
};

}  // namespace

std::optional<Layout> ShapeBoard(const ShapeGoal& goal, Symmetry symmetry, const CellMask& allowed,
                                 Random& random) {
    return Shaper(goal, symmetry, allowed, random).Run();
}

}  // namespace levels
